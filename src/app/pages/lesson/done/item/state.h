#pragma once

// One episode row of the completed-episodes page.

#include "framework/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct DoneItemState : fw::Cloneable<DoneItemState> {
    std::int64_t id = 0;  // the episode medium
    std::int64_t ep = 0;  // the episode number
    std::string title;    // "第<ep>集"
    bool checked = false;

    bool operator==(const DoneItemState&) const = default;
};

using DoneList = std::vector<std::shared_ptr<DoneItemState>>;
