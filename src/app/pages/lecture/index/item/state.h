#pragma once

// One hall group of a lecture hall: its heading and its category buttons.

#include "framework/component.h"
#include "models/play/lecture_halls.h"

#include <memory>
#include <string>
#include <vector>

struct LectureItemState : fw::Cloneable<LectureItemState> {
    std::string name;  // the group's "TARVO_NAME"
    int type = 1;      // the hall type, handed on to the results page
    std::vector<lecture_halls::Category> categories;  // as the catalogue lists them

    bool operator==(const LectureItemState&) const = default;
};

using LectureList = std::vector<std::shared_ptr<LectureItemState>>;
