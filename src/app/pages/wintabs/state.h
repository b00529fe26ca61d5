#pragma once

// The Windows navigation shell: its state and the connectors that feed its five panes.

#include "common/notices/notice_feed.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/main/state.h"
#include "pages/message/state.h"
#include "pages/mine/state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include "pages/find/state.h"
#include "pages/search/state.h"

#include <memory>
#include <optional>
#include <string>

struct WinTabsState : fw::Cloneable<WinTabsState>, GlobalBaseState, NoticeFeed {
    int index = 0;
    // newsList, noticeType: from NoticeFeed (the messages pane's notices and type toggle)
    std::optional<std::string> account;
    std::string token;  // the token of the start-up refresh; the notice reload sends it
    bool hasNewRelease = false;
    // userInfo: from GlobalBaseState
};

namespace wintabs {

std::shared_ptr<WinTabsState> initState(const ui::Args& args);

class HomeConnector : public fw::Connector<WinTabsState, MainState> {
  public:
    HomeConnector();
};

class MessageConnector : public fw::Connector<WinTabsState, MessageState> {
  public:
    MessageConnector();
};

// A new MineState whenever the shell's user or release flag changes.
class MineConnector : public fw::Connector<WinTabsState, MineState> {
  public:
    MineConnector();
};

// The search and discover panes hold no state: each change of the shell's user gives them a new,
// empty one.
class SearchConnector : public fw::Connector<WinTabsState, SearchState> {
  public:
    SearchConnector();
};

class FindConnector : public fw::Connector<WinTabsState, FindState> {
  public:
    FindConnector();
};

// The name of the user's course level: "data" → "level" → "level"; none without one.
std::optional<std::string> levelName(const std::shared_ptr<const UserInfo>& user);

}  // namespace wintabs
