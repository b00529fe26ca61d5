#pragma once

#include "framework/action.h"
#include "pages/lesson/index/state.h"

#include <vector>

enum class LessonIndexAction { action, init, initLine, changeLine };

class LessonIndexActionCreator {
  public:
    static constexpr fw::ActionOf<LessonIndexAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<LessonIndexAction::init, LessonList> onInit{};
    static constexpr fw::ActionOf<LessonIndexAction::initLine, std::vector<curriculas::Hosts>> initLine{};
    // The id of the line chosen in the menu.
    static constexpr fw::ActionOf<LessonIndexAction::changeLine, int> onChangeLine{};
};
