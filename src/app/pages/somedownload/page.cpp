/*
 * Assembles the downloads page: the effect loads a level's groups, the reducer stores them, and
 * the connected adapter turns them into the rows the view lists.
 */
#include "pages/somedownload/page.h"

#include "pages/somedownload/adapter/adapter.h"

namespace somedownload_main {

// Any arguments are ignored.
std::shared_ptr<SomedownloadState> initState(const ui::Args&) {
    // The groups start out null, so the list is empty until the load begun by the initState
    // lifecycle effect delivers.
    return std::make_shared<SomedownloadState>();
}

}  // namespace somedownload_main

SomedownloadPage::SomedownloadPage()
    : Page({
          .initState = &somedownload_main::initState,
          .effect = somedownload_main::buildEffect(),
          .reducer = somedownload_main::buildReducer(),
          .view = &somedownload_main::buildView,
          .dependencies = {.adapter = fw::connect(DownConnector(), SomeDownApAdapter())},
          .typeName = "SomedownloadPage",
      }) {}
