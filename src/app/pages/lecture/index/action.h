#pragma once

#include "framework/action.h"
#include "pages/lecture/index/item/state.h"

enum class LectureAction { action, init, onSearch };

class LectureActionCreator {
  public:
    static constexpr fw::ActionOf<LectureAction::action> action{};  // nothing sends it
    // The hall groups of the tree, once read.
    static constexpr fw::ActionOf<LectureAction::init, LectureList> onInit{};
    // "搜索" was pressed.
    static constexpr fw::ActionOf<LectureAction::onSearch> onSearch{};
};
