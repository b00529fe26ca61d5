/*
 * Wires the account pane's state, effects, reducer and view into one page.
 */
#include "pages/mine/page.h"

MinePage::MinePage()
    : Page({
          .initState = &mine::initState,
          .effect = mine::buildEffect(),
          .reducer = mine::buildReducer(),
          .view = &mine::buildView,
          .typeName = "MinePage",
      }) {}
