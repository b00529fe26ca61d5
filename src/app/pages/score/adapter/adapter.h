#pragma once

// The course cards of the grades page.

#include "framework/component.h"
#include "pages/score/item/state.h"

#include <string>

enum class ScoreApAction { action };

// The adapter's view of the page state: the page's cards.
struct ScoreApState : fw::ListState<ScoreItemState, ScoreApState> {
    std::string getItemType(int) const { return "scoreItem"; }
};

class ScoreApAdapter : public fw::Adapter<ScoreApState> {
  public:
    ScoreApAdapter();
};
