#pragma once

#include "framework/component.h"

#include <string>

// One notice row of the home pane's list adapter (the pane does not show them).
struct ItemState : fw::Cloneable<ItemState> {
    int type = 0;
    std::string title;
    std::string content;
    int id = 0;
    int watched = 0;
    std::string createdAt;
};
