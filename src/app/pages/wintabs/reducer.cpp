/*
 * Turns the shell's actions into new states: the handlers here clone the current state, change the
 * copy and return it, leaving the state they were given as it was. The table has no entry for
 * onUpdateMessage, which the effect answers by loading rows and dispatching updateMessage.
 */
#include "pages/wintabs/action.h"
#include "pages/wintabs/page.h"

namespace wintabs {
namespace {

using State = std::shared_ptr<WinTabsState>;

State _onSelect(const State& state, const int& index) {
    auto next = state->clone();
    next->index = index;
    return next;
}

// The account is taken from the same user, so the two fields change together; a null user clears
// both.
State _onInitMinePage(const State& state, const std::shared_ptr<const UserInfo>& user) {
    auto next = state->clone();
    next->userInfo = user;
    next->account = user ? user->account : std::nullopt;
    return next;
}

State _onHaveRelease(const State& state, const bool& hasNewRelease) {
    auto next = state->clone();
    next->hasNewRelease = hasNewRelease;
    return next;
}

// Replaces the token alone; userInfo is left for initMinePage to set.
State _onUpdateUserinfo(const State& state, const std::string& token) {
    auto next = state->clone();
    next->token = token;
    return next;
}

}  // namespace

fw::ReducerTable<WinTabsState> buildReducer() {
    return {
        {WinTabsAction::action, &fw::clonedState<WinTabsState>},
        fw::on(WinTabsActionCreator::updateMessage, &notice_feed::withNotices<WinTabsState>),
        fw::on(WinTabsActionCreator::initMessagePage, &notice_feed::withNotices<WinTabsState>),
        fw::on(WinTabsActionCreator::initMinePage, &_onInitMinePage),
        fw::on(WinTabsActionCreator::haveRelease, &_onHaveRelease),
        fw::on(WinTabsActionCreator::updateUserinfo, &_onUpdateUserinfo),
        fw::on(WinTabsActionCreator::onSelect, &_onSelect),
    };
}

}  // namespace wintabs
