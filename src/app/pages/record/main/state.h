#pragma once

// The evaluation table of one merit book: one row per stored day.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/record/main/action.h"
#include "ui/core/value.h"

#include <cstdint>
#include <optional>

struct RecordMainState : fw::Cloneable<RecordMainState>, GlobalBaseState {
    std::optional<RecordRows> rows;  // none until the table has loaded
    std::int64_t meritId = 0;
    // userInfo: from GlobalBaseState; its access token authorises the request.
};
