/*
 * Assembles the profile page from the state, effect, reducer and view functions of mine_info.
 */
#include "pages/mine/info/page.h"

UserInfoPage::UserInfoPage()
    : Page({
          .initState = &mine_info::initState,
          .effect = mine_info::buildEffect(),
          .reducer = mine_info::buildReducer(),
          .view = &mine_info::buildView,
          .typeName = "UserInfoPage",
      }) {}
