#pragma once

// The tab shell: the five panes in a page view under a bottom tab bar, and the connectors that feed
// the panes from the shell state.

#include "common/notices/notice_feed.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/find/state.h"
#include "pages/main/state.h"
#include "pages/message/state.h"
#include "pages/mine/state.h"
#include "pages/search/state.h"
#include "pages/widgets/double_tap_back_exit_app.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TabsState : fw::Cloneable<TabsState>, GlobalBaseState, NoticeFeed {
    int currentIndex = 0;
    // Shared by every clone, so the page view keeps showing the page last jumped to.
    std::shared_ptr<ui::PageController> pageController;
    // The slots of the five kept-alive panes, in page order; set once by the start-up.
    std::vector<std::string> pageList;
    std::shared_ptr<ItemList> mainList = std::make_shared<ItemList>();
    // newsList, noticeType: from NoticeFeed (the messages pane's notices and type toggle)
    std::optional<std::string> account;
    int tabIndex = 0;
    // userInfo: from GlobalBaseState
    // A back request leaves the shell only when it follows a refused one within 2.5 s.
    std::shared_ptr<BackPressWindow> backPresses;
};

namespace tabs {

std::shared_ptr<TabsState> initState(const ui::Args& args);

class HomeConnector : public fw::Connector<TabsState, MainState> {
  public:
    HomeConnector();
};

class MessageConnector : public fw::Connector<TabsState, MessageState> {
  public:
    MessageConnector();
};

// A new MineState whenever the shell's user changes; never the new-release badge.
class MineConnector : public fw::Connector<TabsState, MineState> {
  public:
    MineConnector();
};

class SearchConnector : public fw::Connector<TabsState, SearchState> {
  public:
    SearchConnector();
};

class FindConnector : public fw::Connector<TabsState, FindState> {
  public:
    FindConnector();
};

}  // namespace tabs
