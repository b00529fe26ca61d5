#pragma once

#include "framework/action.h"
#include "pages/lesson/done/item/state.h"

#include <cstdint>
#include <optional>

enum class LessonDoneAction { action, init, onDone };

// The payload of `init`: the rows and the unit's course content id.
struct DoneInit {
    DoneList list;
    std::optional<std::int64_t> courceData;
};

class LessonDoneActionCreator {
  public:
    static constexpr fw::ActionOf<LessonDoneAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<LessonDoneAction::init, DoneInit> onInit{};
    static constexpr fw::ActionOf<LessonDoneAction::onDone> onDone{};  // the save button
};
