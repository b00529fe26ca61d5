/*
 * Declares the list state and the adapter that show the lecture results, with one component for
 * all rows.
 */
#pragma once

// The series rows of the lecture results.

#include "framework/component.h"
#include "pages/lecture/results/item/state.h"

#include <string>

enum class ResultApAction { action };

struct ResultApState : fw::ListState<ResultItemState, ResultApState> {
    // The string must equal the key in the adapter's items, or the row finds no component.
    std::string getItemType(int) const { return "resultListItem"; }
};

class ResultApAdapter : public fw::Adapter<ResultApState> {
  public:
    ResultApAdapter();
};
