#pragma once

// One check-item group of a daily merit form: a heading, the two buttons that tick or clear the
// whole group, and one row per item.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/gg_record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using GgRows = std::vector<gg_record::GgRecord>;

struct CheckItemState : fw::Cloneable<CheckItemState>, GlobalBaseState {
    // The group's key within one form: "5_1", "1_16", "4" ...
    std::string uniqueId;
    std::optional<std::string> title;
    std::int64_t groupId = 0;
    // Set once a single row was toggled; nothing reads it.
    bool changed = false;
    // 2: the student's own items, whose rows carry a delete icon.
    std::int64_t kind = 1;
    std::string checkAllLabel = "做到";
    std::string uncheckAllLabel = "未做到";
    // Shared between a group and its clones until a tick replaces them.
    std::shared_ptr<const GgRows> records = std::make_shared<const GgRows>();
};

// A form's groups in display order; the page state holds none until its load has answered.
using CheckGroups = std::vector<std::shared_ptr<CheckItemState>>;

// The ids of the ticked rows as decimal texts, group by group and row by row in display order:
// what a save sends as "check_item".
std::vector<std::string> tickedIds(const CheckGroups& groups);
