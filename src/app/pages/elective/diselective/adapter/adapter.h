/*
 * Declares the list state and adapter behind the withdrawal page's rows.
 */
#pragma once

// The rows of the elective course withdrawal page.

#include "framework/component.h"
#include "pages/elective/diselective/item/state.h"

#include <string>

enum class DiselectiveApAction { action };

struct DiselectiveApState : fw::ListState<DiselectiveItemState, DiselectiveApState> {
    // Every row has the same type, and the text must match the key registered in the adapter's
    // items.
    std::string getItemType(int) const { return "diselectiveItem"; }
};

class DiselectiveApAdapter : public fw::Adapter<DiselectiveApState> {
  public:
    DiselectiveApAdapter();
};
