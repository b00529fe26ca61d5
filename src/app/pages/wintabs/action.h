/*
 * Defines the shell's action ids and the typed constants that tie an id to its payload type. The
 * same constant makes the action at the dispatch and registers its handler in the reducer or
 * effect table, so both sides share one payload type.
 */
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
    static constexpr fw::ActionOf<WinTabsAction::select, int> onSelect{};
    static constexpr fw::ActionOf<WinTabsAction::updateMessage, std::shared_ptr<NewsList>> updateMessage{};
    // Has the payload and the reducer of updateMessage, but is dispatched by the start-up instead
    // of a reload.
    static constexpr fw::ActionOf<WinTabsAction::initMessagePage, std::shared_ptr<NewsList>>
        initMessagePage{};
    static constexpr fw::ActionOf<WinTabsAction::initMinePage, std::shared_ptr<const UserInfo>>
        initMinePage{};
    static constexpr fw::ActionOf<WinTabsAction::haveRelease, bool> haveRelease{};
    // The access token of the start-up refresh.
    static constexpr fw::ActionOf<WinTabsAction::updateUserinfo, std::string> updateUserinfo{};
    // The notice type to load: 1 college, 2 activity, 3 course notices.
    static constexpr fw::ActionOf<WinTabsAction::onUpdateMessage, int> onUpdateMessage{};
};
