#pragma once

// Static access to the one app-wide store. Every getter reads the store's current state at the
// moment of the call.

#include "framework/store.h"
#include "global_store/state.h"
#include "ui/core/runtime.h"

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

  private:
    static fw::Store<GlobalState>* _globalStore;
};
