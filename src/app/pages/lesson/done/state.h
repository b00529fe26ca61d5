#pragma once

// The completed-episodes page: one check-box row per episode of an enrolled unit.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/lesson/done/adapter/adapter.h"
#include "pages/lesson/done/item/state.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>

struct LessonDoneState : fw::Cloneable<LessonDoneState>, GlobalBaseState {
    std::optional<DoneList> list;  // none until the answer has been read
    std::int64_t curriculasId = 0;
    std::optional<std::int64_t> courceData;  // the unit's "course_data_id"; none until then
    // userInfo: from GlobalBaseState; its access token goes with every request.
};

// The rows for the adapter; a toggled row goes back into `list`, which the save reads.
class DoneItemConnector : public fw::Connector<LessonDoneState, AdDoneState> {
  public:
    DoneItemConnector();
};

namespace lesson_done {
// The "curriculasId" argument; "attr" and "type" are not used.
std::shared_ptr<LessonDoneState> initState(const ui::Args& args);
}  // namespace lesson_done
