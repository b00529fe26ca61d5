/*
 * Turns the results of the start-up and reload effects into new shell states. Each handler here
 * clones the state and replaces only its own fields, so the notices, the user and the chosen pane
 * can arrive in any order without undoing one another.
 */
#include "pages/tabs/action.h"
#include "pages/tabs/page.h"

#include "framework/handlers.h"

namespace tabs {
namespace {

using State = std::shared_ptr<TabsState>;

State _onInitPageList(const State& state, const std::vector<std::string>& panes) {
    auto next = state->clone();
    next->pageList = panes;
    return next;
}

// Sets tabIndex, a field separate from the currentIndex that a tapped bar item changes.
State _onSwitchTab(const State& state, const int& index) {
    auto next = state->clone();
    next->tabIndex = index;
    return next;
}

State _onJump(const State& state, const int& index) {
    auto next = state->clone();
    next->currentIndex = index;
    return next;
}

State _onInitMainPage(const State& state, const std::shared_ptr<ItemList>& list) {
    auto next = state->clone();
    // A null list becomes an empty one, so the home pane's list is not null once this has run.
    next->mainList = list ? list : std::make_shared<ItemList>();
    return next;
}

State _onInitMinePage(const State& state, const std::shared_ptr<const UserInfo>& user) {
    auto next = state->clone();
    next->userInfo = user;
    // The account is a copy of the record's own, so it is replaced along with the user; a null
    // user clears it.
    next->account = user ? user->account : std::nullopt;
    return next;
}

}  // namespace

// The first notices and the reloaded ones share one handler, since both carry a complete list for
// the messages pane.
fw::ReducerTable<TabsState> buildReducer() {
    return {
        {TabsAction::action, &fw::clonedState<TabsState>},
        fw::on(TabsActionCreator::initPageList, &_onInitPageList),
        fw::on(switchTab, &_onSwitchTab),
        fw::on(TabsActionCreator::updateMessage, &notice_feed::withNotices<TabsState>),
        fw::on(TabsActionCreator::jump, &_onJump),
        fw::on(TabsActionCreator::initMainPage, &_onInitMainPage),
        fw::on(TabsActionCreator::initMessagePage, &notice_feed::withNotices<TabsState>),
        fw::on(TabsActionCreator::initMinePage, &_onInitMinePage),
    };
}

}  // namespace tabs
