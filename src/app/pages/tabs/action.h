#pragma once

#include "framework/action.h"
#include "models/users/user_info.h"
#include "pages/main/state.h"
#include "pages/message/state.h"

#include <memory>
#include <string>
#include <vector>

enum class TabsAction {
    action,
    initPageList,
    initMainPage,
    initMessagePage,
    initMinePage,
    jump,
    updateMessage,
    onUpdateMessage,
    switchTab,
};

class TabsActionCreator {
  public:
    // The slots of the five panes.
    static constexpr fw::ActionOf<TabsAction::initPageList, std::vector<std::string>> initPageList{};
    static constexpr fw::ActionOf<TabsAction::initMainPage, std::shared_ptr<ItemList>> initMainPage{};
    static constexpr fw::ActionOf<TabsAction::initMessagePage, std::shared_ptr<NewsList>> initMessagePage{};
    static constexpr fw::ActionOf<TabsAction::initMinePage, std::shared_ptr<const UserInfo>> initMinePage{};
    // The bar item tapped.
    static constexpr fw::ActionOf<TabsAction::jump, int> jump{};
    static constexpr fw::ActionOf<TabsAction::updateMessage, std::shared_ptr<NewsList>> updateMessage{};
};

namespace tabs {
// Neither is sent by anything; the messages pane asks for notices with the Windows shell's action.
inline constexpr fw::ActionOf<TabsAction::onUpdateMessage, int> onUpdateMessage{};
inline constexpr fw::ActionOf<TabsAction::switchTab, int> switchTab{};
}  // namespace tabs
