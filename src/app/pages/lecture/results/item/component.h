#pragma once

#include "framework/component.h"
#include "pages/lecture/results/item/state.h"

enum class ResultItemAction { action };

// One series card: its title and episode count, place and date, and a play button that opens the
// series player. A tap elsewhere on the card does nothing.
class ResultItemComponent : public fw::Component<ResultItemState> {
  public:
    ResultItemComponent();
};

namespace lecture_results_item {
// The player's arguments for the row; an absent value is passed as none.
ui::Args playerArgs(const ResultItemState& row);
}  // namespace lecture_results_item
