#pragma once

// One stored daily record, reopened to correct its ticks.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/record/checkitem/state.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>

struct RecordEditState : fw::Cloneable<RecordEditState>, GlobalBaseState {
    // The record's merit book, sent back as "merit" with the correction; set by the load.
    std::int64_t meritId = 0;
    std::int64_t id = 0;                // the stored daily record
    std::optional<CheckGroups> groups;  // none until the load has built the form
    // userInfo: from GlobalBaseState; its access token authorises every request.
};

namespace record_edit {
// The "id" argument.
std::shared_ptr<RecordEditState> initState(const ui::Args& args);
}  // namespace record_edit
