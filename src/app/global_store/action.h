#pragma once

// The actions of the app-wide store and the two creators that pages use.

#include "framework/action.h"
#include "models/users/user_info.h"

#include <memory>

enum class GlobalReducerEnum {
    setFilterKeywordsReducer,
    setSearchModeReducer,
    setSourceTypeReducer,
    setContentTypeReducer,
    setErrorStatusReducer,
    setWebLoadingStatusReducer,
    changeCurrentThemeReducer,
    changeTopicDefReducer,
    setUserInfoReducer,
    mainMenuSelected,
};

class GlobalReducerCreator {
  public:
    // Publishes a signed-in user; dispatch it to GlobalStore::store().
    static fw::Action setUserInfoReducer(std::shared_ptr<const UserInfo> user);
    // Raises the error flag (payload true).
    static fw::Action setErrorStatusReducer();
};
