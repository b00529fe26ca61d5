/*
 * Joins the search pane's parts: its view dispatches the tap, its effect table handles it, and its
 * state stays empty.
 */
#include "pages/search/page.h"

namespace search {

std::shared_ptr<SearchState> initState(const ui::Args&) {
    return std::make_shared<SearchState>();
}

}  // namespace search

SearchPage::SearchPage()
    : Page({
          .initState = &search::initState,
          .effect = search::buildEffect(),
          .reducer = search::buildReducer(),
          .view = &search::buildView,
          .typeName = "SearchPage",
      }) {}
