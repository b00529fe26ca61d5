#include "pages/wintabs/action.h"
#include "pages/wintabs/page.h"

namespace wintabs {
namespace {

using State = std::shared_ptr<WinTabsState>;

State _onAction(const State& state, const fw::Action&) {
    return state->clone();
}

State _onSelect(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->index = action.payload<int>();
    return next;
}

State _onMessages(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->newsList = action.payload<std::shared_ptr<NewsList>>();
    return next;
}

State _onInitMinePage(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->userInfo = action.payload<std::shared_ptr<const UserInfo>>();
    next->account = next->userInfo ? next->userInfo->account : std::nullopt;
    return next;
}

State _onHaveRelease(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->hasNewRelease = action.payload<bool>();
    return next;
}

State _onUpdateUserinfo(const State& state, const fw::Action& action) {
    auto next = state->clone();
    next->token = action.payload<std::string>();
    return next;
}

}  // namespace

fw::ReducerTable<WinTabsState> buildReducer() {
    return {
        {WinTabsAction::action, &_onAction},
        {WinTabsAction::updateMessage, &_onMessages},
        {WinTabsAction::initMessagePage, &_onMessages},
        {WinTabsAction::initMinePage, &_onInitMinePage},
        {WinTabsAction::haveRelease, &_onHaveRelease},
        {WinTabsAction::updateUserinfo, &_onUpdateUserinfo},
        {WinTabsAction::select, &_onSelect},
    };
}

}  // namespace wintabs
