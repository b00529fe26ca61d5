#pragma once

#include "framework/component.h"
#include "models/json_record.h"

#include <memory>
#include <string>
#include <vector>

// One download group: its heading and one map per file, with "name" (the text shown) and "attr"
// (the download address).
struct SomeDownItemState : fw::Cloneable<SomeDownItemState> {
    std::string name;
    std::vector<models::Json> links;
};

// Lists of groups are handed from the effect to the page and its adapter, never copied.
using SomeDownGroups = std::vector<std::shared_ptr<SomeDownItemState>>;
