/*
 * Stores what the loading effect delivers, each time in a clone of the state.
 */
#include "pages/somedownload/action.h"
#include "pages/somedownload/page.h"

namespace somedownload_main {
namespace {

using State = std::shared_ptr<SomedownloadState>;

// Serves both the first load and later ones. Groups and level are replaced together, because the
// effect returns the strip to this level when a reply is unreadable; course 2, for example,
// arrives here as level 1.
State _onUpdateMessage(const State& state, const SomeDownLevel& shown) {
    auto next = state->clone();
    next->groups = shown.groups;
    next->shownLevel = shown.level;
    return next;
}

State _onTabClick(const State& state, const std::string& tab) {
    auto next = state->clone();
    next->currentTab = tab;
    return next;
}

}  // namespace

fw::ReducerTable<SomedownloadState> buildReducer() {
    return {
        {SomedownloadAction::action, &fw::clonedState<SomedownloadState>},
        fw::on(SomedownloadActionCreator::init, &_onUpdateMessage),
        fw::on(SomedownloadActionCreator::updateMessage, &_onUpdateMessage),
        fw::on(tabClick, &_onTabClick),
    };
}

}  // namespace somedownload_main
