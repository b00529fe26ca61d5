/*
 * Holds the handout rows as a list state whose every index reports the same item type, so one
 * component draws them all.
 */
#pragma once

// The handout rows of the teaching-material page.

#include "framework/component.h"
#include "pages/lesson/downresource/item/state.h"

#include <string>

enum class ApResourceAction { action };

// The item type must match the key used in the adapter's `items`.
struct ApResourceState : fw::ListState<ResourceItemState, ApResourceState> {
    std::string getItemType(int) const { return "resourceitem"; }
};

class ApResourceAdapter : public fw::Adapter<ApResourceState> {
  public:
    ApResourceAdapter();
};
