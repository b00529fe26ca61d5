/*
 * Shows the stored record's groups as a list with a save button and keeps the form state behind
 * it. The start state holds only the record id; the load effect then delivers groups and book id
 * through _onLoaded, and the connector passes them to the shared check adapter. Save dispatches
 * onSubmit, which the effect answers from that same state.
 */
#include "pages/record/edit/page.h"

#include "common/kit/route_args.h"
#include "framework/handlers.h"
#include "pages/record/adaptercheck/adapter.h"
#include "ui/core/ui.h"

namespace record_edit {

namespace {

using State = std::shared_ptr<RecordEditState>;

// Takes groups and book id together, so a submit can't pair the ticks with another record's book.
// Without a record the groups are cleared, which makes _onDone return before sending.
State _onLoaded(const State& state, const std::optional<EditedRecord>& record) {
    auto next = state->clone();
    if (record) {
        next->groups = record->groups;
        next->meritId = record->meritId;
    } else {
        next->groups.reset();
    }
    return next;
}

class RecordEditConnector : public fw::Connector<RecordEditState, RecordCheckState> {
  public:
    RecordEditConnector() : Connector(recordCheckConnection<RecordEditState>()) {}
};

}  // namespace

// A missing "id" becomes 0. The groups stay none until the load ends.
std::shared_ptr<RecordEditState> initState(const ui::Args& args) {
    auto state = std::make_shared<RecordEditState>();
    state->id = kit::argumentOr<std::int64_t>(args, "id", 0);
    return state;
}

// The state goes unread here: the service supplies the rows from the connected adapter.
ui::Element buildView(const RecordEditState&, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("修改功过格"),
            .actions = {ui::IconButton({
                .key = "save",
                .icon = ui::icons::save,
                .onPressed = [dispatch] { dispatch(RecordEditActionCreator::onSubmit()); },
            })},
        }),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "recordGroups"}),
    });
}

}  // namespace record_edit

RecordEditPage::RecordEditPage()
    : Page({
          .initState = &record_edit::initState,
          .effect = record_edit::buildEffect(),
          .reducer = {{RecordEditAction::action, &fw::clonedState<RecordEditState>},
                      fw::on(RecordEditActionCreator::onInit, &record_edit::_onLoaded)},
          .view = &record_edit::buildView,
          .dependencies = {.adapter = fw::connect(record_edit::RecordEditConnector(), RecordCheckAdapter())},
          .typeName = "RecordEditPage",
      }) {}
