#include "pages/record/create/page.h"

#include "pages/record/adaptercheck/adapter.h"

namespace {

class RecordItemConnector : public fw::Connector<RecordCreateState, RecordCheckState> {
  public:
    RecordItemConnector() : Connector(recordCheckConnection<RecordCreateState>()) {}
};

}  // namespace

RecordCreatePage::RecordCreatePage()
    : Page({
          .initState = &record_create::initState,
          .effect = record_create::buildEffect(),
          .reducer = record_create::buildReducer(),
          .view = &record_create::buildView,
          .dependencies = {.adapter = fw::connect(RecordItemConnector(), RecordCheckAdapter())},
          .typeName = "RecordCreatePage",
      }) {}
