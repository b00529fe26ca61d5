#pragma once

// One course the student has chosen.

#include "framework/component.h"

#include <memory>
#include <string>
#include <vector>

struct DiselectiveItemState : fw::Cloneable<DiselectiveItemState> {
    std::string id;  // the record of the choice (not the offered course), as decimal text
    std::string title;
    std::string sn;
    std::string teacher;

    bool operator==(const DiselectiveItemState&) const = default;
};

using DiselectiveList = std::vector<std::shared_ptr<DiselectiveItemState>>;
