#pragma once

// One entry of the study calendar: a month's to-do items.

#include "framework/component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct PlanItemState : fw::Cloneable<PlanItemState> {
    std::int64_t id = 0;
    std::string list;  // the to-do items, HTML
    std::string date;  // the heading's month
    std::string month;
    std::string year;

    bool operator==(const PlanItemState&) const = default;
};

using PlanList = std::vector<std::shared_ptr<PlanItemState>>;
