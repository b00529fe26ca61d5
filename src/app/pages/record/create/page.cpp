#include "pages/record/create/page.h"

#include "pages/record/adaptercheck/adapter.h"

namespace record_create {

// The form's groups as the adapter's list; ticks are written back into the page state.
class RecordItemConnector : public fw::Connector<RecordCreateState, RecordCheckState> {
  public:
    RecordItemConnector() : Connector(recordCheckConnection<RecordCreateState>()) {}
};

}  // namespace record_create

RecordCreatePage::RecordCreatePage()
    : Page({
          .initState = &record_create::initState,
          .effect = record_create::buildEffect(),
          .reducer = record_create::buildReducer(),
          .view = &record_create::buildView,
          .dependencies = {.adapter = fw::connect(record_create::RecordItemConnector(), RecordCheckAdapter())},
          .typeName = "RecordCreatePage",
      }) {}
