/*
 * Assembles the discover pane from its empty state, table builders and view. It needs no adapter,
 * as the view builds its rows itself.
 */
#include "pages/find/page.h"

namespace find {

std::shared_ptr<FindState> initState(const ui::Args&) {
    return std::make_shared<FindState>();
}

}  // namespace find

FindPage::FindPage()
    : Page({
          .initState = &find::initState,
          .effect = find::buildEffect(),
          .reducer = find::buildReducer(),
          .view = &find::buildView,
          .typeName = "FindPage",
      }) {}
