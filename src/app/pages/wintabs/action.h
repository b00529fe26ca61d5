#pragma once

#include "framework/action.h"
#include "models/users/user_info.h"
#include "pages/message/state.h"

#include <memory>
#include <string>

enum class WinTabsAction {
    action,
    select,
    updateMessage,
    initMessagePage,
    initMinePage,
    haveRelease,
    updateUserinfo,
    onUpdateMessage,
};

class WinTabsActionCreator {
  public:
    static fw::Action onSelect(int index);
    static fw::Action updateMessage(std::shared_ptr<NewsList> list);
    static fw::Action initMessagePage(std::shared_ptr<NewsList> list);
    static fw::Action initMinePage(std::shared_ptr<const UserInfo> user);
    static fw::Action haveRelease(bool hasNewRelease);
    static fw::Action updateUserinfo(std::string token);
    // The notice type to load: 1 college, 2 activity, 3 course notices.
    static fw::Action onUpdateMessage(int type);
};
