/*
 * Assembles the sign-in page from its state factory, effects, reducer and view.
 */
#include "pages/login/page.h"

LoginPage::LoginPage()
    : Page({
          .initState = &login::initState,
          .effect = login::buildEffect(),
          .reducer = login::buildReducer(),
          .view = &login::buildView,
      }) {}
