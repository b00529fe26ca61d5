#pragma once

// The update page: the installed version, the check against the published one, and a download
// circle and list that nothing fills.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/update/item/state.h"
#include "platform/version/version.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using UpdateList = std::vector<std::shared_ptr<UpdateItemState>>;

struct UpdateIndexState : fw::Cloneable<UpdateIndexState>, GlobalBaseState {
    std::shared_ptr<UpdateList> list;   // none: no rows; nothing ever sets it
    platform::PackageInfo packageInfo;  // "Unknown" until the platform answers
    double downloadProcess = 0.0;       // 0 to 1, shown by the circle
    std::string downloadStatus;
    std::optional<std::string> winLink;  // the package address of the last successful check
    // userInfo: from GlobalBaseState; its token authorises the check.
};

namespace update_index {
std::shared_ptr<UpdateIndexState> initState(const ui::Args& args);
}  // namespace update_index
