/*
 * Creates the shell's initial state and derives the panes' states from it. In a connector,
 * `computed` builds the pane's state, and `factors`, where given, lists the shell fields that call
 * for a new one.
 */
#include "pages/wintabs/state.h"

#include "ui/core/ui.h"

namespace wintabs {

std::shared_ptr<WinTabsState> initState(const ui::Args&) {
    return std::make_shared<WinTabsState>();
}

// Each link is tested before the next is followed, so a null user, missing data or a missing level
// gives nullopt.
std::optional<std::string> levelName(const std::shared_ptr<const UserInfo>& user) {
    if (!user || !user->data || !user->data->level) return std::nullopt;
    return user->data->level->level;
}

// Reads nothing from the shell: the pane's state gets just a scroll controller of its own.
HomeConnector::HomeConnector()
    : Connector({.computed = [](const WinTabsState&) {
          auto sub = std::make_shared<MainState>();
          sub->scrollController = ui::ScrollController::create();
          return sub;
      }}) {}

MessageConnector::MessageConnector()
    : Connector({.computed = [](const WinTabsState& s) { return notice_feed::messagesPane(s); }}) {}

MineConnector::MineConnector()
    : Connector({
          .computed =
              [](const WinTabsState& s) {
                  auto sub = std::make_shared<MineState>();
                  sub->account = s.userInfo ? s.userInfo->account : std::nullopt;
                  sub->levelName = levelName(s.userInfo);
                  sub->hasNewRelease = s.hasNewRelease;
                  sub->userInfo = s.userInfo;
                  return sub;
              },
          .factors =
              [](const WinTabsState& s) {
                  // The account and the level name both come out of userInfo, so these two values
                  // cover everything `computed` reads. A further shell field used there has to be
                  // added here.
                  return fw::Factors{s.userInfo, s.hasNewRelease};
              },
      }) {}

SearchConnector::SearchConnector()
    : Connector({
          .computed = [](const WinTabsState&) { return std::make_shared<SearchState>(); },
          .factors = [](const WinTabsState& s) { return fw::Factors{s.userInfo}; },
      }) {}

FindConnector::FindConnector()
    : Connector({
          .computed = [](const WinTabsState&) { return std::make_shared<FindState>(); },
          .factors = [](const WinTabsState& s) { return fw::Factors{s.userInfo}; },
      }) {}

}  // namespace wintabs
