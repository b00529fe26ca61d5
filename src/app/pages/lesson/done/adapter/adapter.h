/*
 * Holds the episode rows as a list state in which every index has the same item type, so a single
 * component serves them all.
 */
#pragma once

// The episode rows of the completed-episodes page.

#include "framework/component.h"
#include "pages/lesson/done/item/state.h"

#include <string>

enum class AdDoneAction { action };

// The string must equal the key under which the adapter registers its component.
struct AdDoneState : fw::ListState<DoneItemState, AdDoneState> {
    std::string getItemType(int) const { return "doneItem"; }
};

class AdDoneAdapter : public fw::Adapter<AdDoneState> {
  public:
    AdDoneAdapter();
};
