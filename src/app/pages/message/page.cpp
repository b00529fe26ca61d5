#include "pages/message/page.h"

#include "pages/message/action.h"
#include "pages/message/adapter/adapter.h"

namespace message {
namespace {

std::shared_ptr<MessageState> _onAction(const std::shared_ptr<MessageState>& state, const fw::Action&) {
    return state->clone();
}

std::shared_ptr<MessageState> _onClickTab(const std::shared_ptr<MessageState>& state,
                                          const fw::Action& action) {
    auto next = state->clone();
    next->currentTab = action.payload<std::string>();
    return next;
}

// Payload: {"control": the tab controller, "tab": the tab maps}.
struct ChangeTab {
    std::shared_ptr<ui::SelectionController> control;
    std::vector<ui::ValueMap> tab;
};

std::shared_ptr<MessageState> _onChangeTab(const std::shared_ptr<MessageState>& state,
                                           const fw::Action& action) {
    const auto& change = action.payload<ChangeTab>();
    auto next = state->clone();
    next->tabController = change.control;
    next->tabList = change.tab;
    return next;
}

QCoro::Task<> _onNothing(fw::Action, fw::EffectContext<MessageState>) {
    co_return;
}

}  // namespace

std::shared_ptr<MessageState> initState(const ui::Args&) {
    return std::make_shared<MessageState>();
}

}  // namespace message

MessagePage::MessagePage()
    : Page({
          .initState = &message::initState,
          .effect = {{MessageAction::action, &message::_onNothing}},
          .reducer = {{MessageAction::action, &message::_onAction},
                      {MessageAction::clickTab, &message::_onClickTab},
                      {MessageAction::changeTab, &message::_onChangeTab}},
          .view = &message::buildView,
          .dependencies = {.adapter = fw::connect(NewsConnector(), NewsAdapter())},
          .typeName = "MessagePage",
      }) {}
