/*
 * Holds the course cards as a list state with one item type for all indexes, so a single component
 * draws every card.
 */
#pragma once

// The course cards of the course list.

#include "framework/component.h"
#include "pages/lesson/index/item/state.h"

#include <string>

enum class LessonDetailAction { action };

// This string and the adapter's registration key have to be changed together.
struct LessonDetailState : fw::ListState<LessonItemState, LessonDetailState> {
    std::string getItemType(int) const { return "lessonDetail"; }
};

class LessonDetailAdapter : public fw::Adapter<LessonDetailState> {
  public:
    LessonDetailAdapter();
};
