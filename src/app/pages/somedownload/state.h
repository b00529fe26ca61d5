#pragma once

// The teaching-material downloads: two groups of files for the course level chosen in the app bar.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/somedownload/item/state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>
#include <vector>

struct SomedownloadState : fw::Cloneable<SomedownloadState>, GlobalBaseState {
    std::vector<ui::ValueMap> tabs;                // nothing fills or reads it
    std::string currentTab = "abc";                // set only by `tabClick`, which nothing sends
    std::shared_ptr<const SomeDownGroups> groups;  // none: no groups on screen
    int shownLevel = 0;                            // the level `groups` belong to (0 "基础学科")
    std::shared_ptr<ui::ScrollController> scrollController = ui::ScrollController::create();
    // The level strip's choice: the level being asked for while a request runs, `shownLevel` again
    // once a reply of the wrong shape left the list as it was.
    std::shared_ptr<ui::SelectionController> levelSelection = ui::SelectionController::create(0, 3);
    // userInfo: from GlobalBaseState; its token authorises the requests.
};

namespace somedownload_main {
std::shared_ptr<SomedownloadState> initState(const ui::Args& args);
}  // namespace somedownload_main
