#pragma once

// One row of the flat checklist of done items.

#include "framework/action.h"
#include "framework/component.h"

#include <cstdint>
#include <string>

struct Create2ItemState : fw::Cloneable<Create2ItemState> {
    std::string key;  // the item's book id, "_" and its id
    std::int64_t id = 0;
    std::string item;
    bool checked = false;
};

enum class Create2ItemAction { action, checked };

class Create2ItemActionCreator {
  public:
    // A row toggled; every row with the same key flips.
    static constexpr fw::ActionOf<Create2ItemAction::checked, Create2ItemState> onChecked{};
};

class Create2ItemComponent : public fw::Component<Create2ItemState> {
  public:
    Create2ItemComponent();
};
