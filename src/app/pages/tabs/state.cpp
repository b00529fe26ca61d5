/*
 * Creates the shell's starting state and derives the state of each of the five panes from it. Data
 * flows one way here: the connectors compute pane states and name no function for writing changes
 * back. The home and messages panes get their lists from the shell, the mine pane gets the user,
 * and the search and find panes get fresh default states.
 */
#include "pages/tabs/state.h"

#include "pages/wintabs/state.h"

#include <chrono>

namespace tabs {

std::shared_ptr<TabsState> initState(const ui::Args&) {
    auto state = std::make_shared<TabsState>();
    state->pageController =
        ui::PageController::create({.initialPage = 0, .keepPage = true, .viewportFraction = 1});
    // The window lives in the state so that the page's back handler can ask the same object on
    // successive presses.
    state->backPresses = std::make_shared<BackPressWindow>(std::chrono::milliseconds(2500));
    return state;
}

// The pane's list comes from the shell, but its scroll controller is made anew at each
// computation, so a scroll position is not carried over through TabsState.
HomeConnector::HomeConnector()
    : Connector({.computed = [](const TabsState& s) {
          auto sub = std::make_shared<MainState>();
          sub->list = s.mainList;
          sub->scrollController = ui::ScrollController::create();
          return sub;
      }}) {}

MessageConnector::MessageConnector()
    : Connector({.computed = [](const TabsState& s) { return notice_feed::messagesPane(s); }}) {}

MineConnector::MineConnector()
    : Connector({
          .computed =
              [](const TabsState& s) {
                  auto sub = std::make_shared<MineState>();
                  // Before start-up has delivered a user the record is null, and the account is
                  // then left without a value.
                  sub->account = s.userInfo ? s.userInfo->account : std::nullopt;
                  sub->levelName = wintabs::levelName(s.userInfo);
                  sub->hasNewRelease = false;
                  sub->userInfo = s.userInfo;
                  return sub;
              },
          .factors = [](const TabsState& s) { return fw::Factors{s.userInfo}; },
      }) {}

// Nothing of the shell's state enters the search pane's, although the user record is still named
// as its factor.
SearchConnector::SearchConnector()
    : Connector({
          .computed = [](const TabsState&) { return std::make_shared<SearchState>(); },
          .factors = [](const TabsState& s) { return fw::Factors{s.userInfo}; },
      }) {}

FindConnector::FindConnector()
    : Connector({
          .computed = [](const TabsState&) { return std::make_shared<FindState>(); },
          .factors = [](const TabsState& s) { return fw::Factors{s.userInfo}; },
      }) {}

}  // namespace tabs
