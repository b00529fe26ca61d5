#pragma once

// The course list: one card per enrolled course unit, and the media lines to choose from.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/curriculas.h"
#include "pages/lesson/index/adapter/adapter.h"
#include "pages/lesson/index/item/state.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>
#include <vector>

struct LessonIndexState : fw::Cloneable<LessonIndexState>, GlobalBaseState {
    std::optional<LessonList> items;                     // none until the classroom has loaded
    std::optional<std::vector<curriculas::Hosts>> hosts;  // the line menu; none until then
    // userInfo: from GlobalBaseState; its access token goes with every request.
};

// The page's cards as its adapter sees them.
class LessonDetailConnector : public fw::Connector<LessonIndexState, LessonDetailState> {
  public:
    LessonDetailConnector();
};

namespace lesson_index {
std::shared_ptr<LessonIndexState> initState(const ui::Args& args);
}  // namespace lesson_index
