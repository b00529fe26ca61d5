#pragma once

// Static access to the one app-wide store. Every getter reads the store's current state at the
// moment of the call.

#include "framework/store.h"
#include "global_store/state.h"
#include "ui/core/runtime.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>

class GlobalStore {
  public:
    // Created on first read with the initial GlobalState and global_store::buildReducer; never
    // replaced.
    static fw::Store<GlobalState>& store();

    static std::shared_ptr<const UserInfo> userInfo();
    static std::shared_ptr<const ThemeBean> currentTheme();
    // ThemeUtil::getTheme of the current theme, computed anew at each read.
    static ui::Theme themeData();
    static std::uint32_t themePrimaryIcon();
    static std::uint32_t themePrimaryBackground();

    // Rewrites the preferences around the signed-in user: every key is removed, "isFirstRun" and
    // "latest_message" are put back, then "current_theme_bean" and (unless the user is named
    // "anonymity") the stored user record are written from the current state. Never fails to its caller: a
    // failure is printed and ends the operation early.
    static QCoro::Task<> clearLocalCache();

  private:
    static fw::Store<GlobalState>* _globalStore;
};
