/*
 * Assembles the update page from its state, effects, reducers and view, and attaches the download
 * list through the connector, which translates between the page state and the adapter's list
 * state.
 */
#include "pages/update/page.h"

#include "pages/update/adapter/adapter.h"

namespace update_index {

// Any arguments are ignored.
std::shared_ptr<UpdateIndexState> initState(const ui::Args&) {
    return std::make_shared<UpdateIndexState>();
}

}  // namespace update_index

UpdateIndexPage::UpdateIndexPage()
    : Page({
          .initState = &update_index::initState,
          .effect = update_index::buildEffect(),
          .reducer = update_index::buildReducer(),
          .view = &update_index::buildView,
          .dependencies = {.adapter = fw::connect(UpdateItemConnector(), UpdateAdapter())},
          .typeName = "UpdateIndexPage",
      }) {}
