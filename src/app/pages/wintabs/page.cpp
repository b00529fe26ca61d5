/*
 * Assembles the shell page from its state, effect, reducer and view functions, and binds each pane
 * to the connector that derives the pane's state from WinTabsState.
 */
#include "pages/wintabs/page.h"

#include "pages/main/page.h"
#include "pages/message/page.h"
#include "pages/mine/page.h"

#include "pages/find/page.h"
#include "pages/search/page.h"

// The view looks the panes up by these component names, so a renamed one must be changed in its
// slot list as well.
WinTabsPage::WinTabsPage()
    : Page({
          .initState = &wintabs::initState,
          .effect = wintabs::buildEffect(),
          .reducer = wintabs::buildReducer(),
          .view = &wintabs::buildView,
          .dependencies =
              {.components =
                   {{"homePage", fw::connect(wintabs::HomeConnector(), MainPage())},
                    {"messagePage", fw::connect(wintabs::MessageConnector(), MessagePage())},
                    {"minePage", fw::connect(wintabs::MineConnector(), MinePage())},
                    {"searchPage", fw::connect(wintabs::SearchConnector(), SearchPage())},
                    {"findPage", fw::connect(wintabs::FindConnector(), FindPage())}}},
          .typeName = "WinTabsPage",
      }) {}
