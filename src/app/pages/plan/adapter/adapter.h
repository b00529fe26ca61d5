/*
 * Pairs the list of calendar rows with the adapter that draws them as cards.
 */
#pragma once

// The cards of the study calendar.

#include "framework/component.h"
#include "pages/plan/item/state.h"

#include <string>

enum class PlanApAction { action };

struct PlanApState : fw::ListState<PlanItemState, PlanApState> {
    // The index is ignored because all rows are of one kind.
    std::string getItemType(int) const { return "planItem"; }
};

class PlanApAdapter : public fw::Adapter<PlanApState> {
  public:
    PlanApAdapter();
};
