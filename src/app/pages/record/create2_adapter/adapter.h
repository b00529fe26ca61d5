/*
 * Holds the row list that the page's connector fills and reads back, with one component type for
 * each position.
 */
#pragma once

// The rows of the flat checklist.

#include "framework/component.h"
#include "pages/record/create2_item/component.h"

#include <string>

enum class Create2ApAction { action };

struct Create2ApState : fw::ListState<Create2ItemState, Create2ApState> {
    std::string getItemType(int) const { return "create2Item"; }
};

class Create2ApAdapter : public fw::Adapter<Create2ApState> {
  public:
    Create2ApAdapter();
};
