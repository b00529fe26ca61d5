/*
 * Creates the app-wide store on first use and derives theme values from its current state. The
 * getters all go through store(), so whichever runs first creates it.
 */
#include "global_store/store.h"

#include "common/utilites/theme_util.h"
#include "global_store/reducer.h"

// Null before any dynamic initialization runs, so store() can tell that nothing has been created
// yet.
fw::Store<GlobalState>* GlobalStore::_globalStore = nullptr;

fw::Store<GlobalState>& GlobalStore::store() {
    // Lives until the module ends: pages' connections hold on to it up to their disposal.
    if (!_globalStore)
        _globalStore =
            new fw::Store<GlobalState>(std::make_shared<GlobalState>(), global_store::buildReducer());
    return *_globalStore;
}

std::shared_ptr<const UserInfo> GlobalStore::userInfo() {
    return store().getState()->userInfo;
}

std::shared_ptr<const ThemeBean> GlobalStore::currentTheme() {
    return store().getState()->currentTheme;
}

ui::Theme GlobalStore::themeData() {
    const auto theme = currentTheme();
    // Before a theme is set the pointer is null, and a default ThemeBean stands in.
    return ThemeUtil::getInstance().getTheme(theme ? *theme : ThemeBean{});
}

std::uint32_t GlobalStore::themePrimaryIcon() {
    return themeData().primary;
}

std::uint32_t GlobalStore::themePrimaryBackground() {
    return themePrimaryIcon();
}
