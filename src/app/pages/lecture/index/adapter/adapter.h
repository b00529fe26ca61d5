/*
 * Declares the list of hall groups and its adapter. All rows are of one kind, so the item type
 * ignores the index.
 */
#pragma once

// The hall groups of a lecture hall.

#include "framework/component.h"
#include "pages/lecture/index/item/state.h"

#include <string>

enum class LectureApAction { action };

struct LectureApState : fw::ListState<LectureItemState, LectureApState> {
    std::string getItemType(int) const { return "lectureItem"; }
};

class LectureApAdapter : public fw::Adapter<LectureApState> {
  public:
    LectureApAdapter();
};
