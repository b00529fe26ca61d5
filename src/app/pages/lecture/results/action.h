#pragma once

#include "framework/action.h"
#include "pages/lecture/results/item/state.h"

enum class ResultListAction { action, init };

class ResultListActionCreator {
  public:
    static constexpr fw::ActionOf<ResultListAction::action> action{};  // nothing sends it
    // The series rows, once read.
    static constexpr fw::ActionOf<ResultListAction::init, ResultList> onInit{};
};
