/*
 * Wires the messages pane: actions to their reducers, and the notice list through the connector to
 * the adapter that supplies the rows. The reducers change a clone and leave the state they were
 * given untouched.
 */
#include "pages/message/page.h"

#include "pages/message/action.h"
#include "pages/message/adapter/adapter.h"

namespace message {
namespace {

std::shared_ptr<MessageState> _onClickTab(const std::shared_ptr<MessageState>& state,
                                          const std::string& tab) {
    auto next = state->clone();
    next->currentTab = tab;
    return next;
}

std::shared_ptr<MessageState> _onChangeTab(const std::shared_ptr<MessageState>& state,
                                           const ChangeTab& change) {
    // clone() drops the tab controller, so the new one has to be assigned after cloning.
    auto next = state->clone();
    next->tabController = change.control;
    next->tabList = change.tab;
    return next;
}

}  // namespace

// The list pointer starts null, which the adapter counts as zero rows, so the pane can be drawn
// before notices exist.
std::shared_ptr<MessageState> initState(const ui::Args&) {
    return std::make_shared<MessageState>();
}

}  // namespace message

MessagePage::MessagePage()
    : Page({
          .initState = &message::initState,
          .effect = {{MessageAction::action, &fw::noEffect<MessageState>}},
          .reducer = {{MessageAction::action, &fw::clonedState<MessageState>},
                      fw::on(message::clickTab, &message::_onClickTab),
                      fw::on(message::changeTab, &message::_onChangeTab)},
          .view = &message::buildView,
          .dependencies = {.adapter = fw::connect(NewsConnector(), NewsAdapter())},
          .typeName = "MessagePage",
      }) {}
