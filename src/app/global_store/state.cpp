/*
 * Copies chosen fields into a default-constructed state, so a field not listed here resets on
 * every clone.
 */
#include "global_store/state.h"

std::shared_ptr<GlobalState> GlobalState::clone() const {
    auto next = std::make_shared<GlobalState>();
    next->errorStatus = errorStatus;
    next->webLoadingStatus = webLoadingStatus;
    next->currentTheme = currentTheme;
    next->userInfo = userInfo;
    next->mainMenuSelected = mainMenuSelected;
    return next;
}
