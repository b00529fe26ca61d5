/*
 * Wires the board list page together: a default state that ignores the route arguments, the effect
 * and reducer tables, the view, and the adapter joined through its connector.
 */
#include "pages/discuss/main/page.h"

#include "pages/discuss/main/adapter/adapter.h"

namespace discuss_main {

std::shared_ptr<DiscussIndexState> initState(const ui::Args&) {
    return std::make_shared<DiscussIndexState>();
}

}  // namespace discuss_main

DiscussIndexPage::DiscussIndexPage()
    : Page({
          .initState = &discuss_main::initState,
          .effect = discuss_main::buildEffect(),
          .reducer = discuss_main::buildReducer(),
          .view = &discuss_main::buildView,
          .dependencies = {.adapter = fw::connect(DiscussConnector(), DiscussApAdapter())},
          .typeName = "DiscussIndexPage",
      }) {}
