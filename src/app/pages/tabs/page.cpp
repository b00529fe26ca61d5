/*
 * Assembles the shell from five panes, each given its state by a connector that derives it from
 * the shell's state. The slot keys are the same texts as in kSlots, which the start-up effect
 * sends as the page list, so a renamed slot has to change in both places.
 */
#include "pages/tabs/page.h"

#include "pages/find/page.h"
#include "pages/main/page.h"
#include "pages/message/page.h"
#include "pages/mine/page.h"
#include "pages/search/page.h"

TabsPage::TabsPage()
    : Page({
          .initState = &tabs::initState,
          .effect = tabs::buildEffect(),
          .reducer = tabs::buildReducer(),
          .view = &tabs::buildView,
          .dependencies =
              {.components =
                   {{"homePage", fw::connect(tabs::HomeConnector(), MainPage())},
                    {"messagePage", fw::connect(tabs::MessageConnector(), MessagePage())},
                    {"minePage", fw::connect(tabs::MineConnector(), MinePage())},
                    {"searchPage", fw::connect(tabs::SearchConnector(), SearchPage())},
                    {"findPage", fw::connect(tabs::FindConnector(), FindPage())}}},
          // The application closes only on a second back request within 2.5 s.
          .handleBack =
              [](const TabsState& state, const fw::Dispatch&, fw::ViewService& service) {
                  // The view service may have no context at this moment; the back-press window is
                  // then given a null pointer.
                  return state.backPresses->answer(service.hasContext() ? &service.context() : nullptr);
              },
          .typeName = "TabsPage",
      }) {}
