#pragma once

// One handout row of the teaching-material page.

#include "framework/component.h"

#include <memory>
#include <string>
#include <vector>

struct ResourceItemState : fw::Cloneable<ResourceItemState> {
    std::string title;  // "第<ep>集" and the handout's type
    std::string url;    // the line's material base address and the handout's address; "" without one

    bool operator==(const ResourceItemState&) const = default;
};

using ResourceList = std::vector<std::shared_ptr<ResourceItemState>>;
