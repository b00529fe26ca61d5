#pragma once

// One course open for choice, with its tick.

#include "framework/component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ElectiveItemState : fw::Cloneable<ElectiveItemState> {
    std::string id;  // the offered course, as decimal text
    std::optional<std::int64_t> compulsory;
    std::string title;
    std::string sn;
    std::string teacher;
    std::string compulsoryLabel;  // "必修" or "选修"
    std::optional<std::string> remark;
    bool checked = false;

    bool operator==(const ElectiveItemState&) const = default;
};

using ElectiveList = std::vector<std::shared_ptr<ElectiveItemState>>;
