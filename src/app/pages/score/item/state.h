#pragma once

// One course card of the grades page.

#include "framework/component.h"

#include <memory>
#include <string>
#include <vector>

struct ScoreItemState : fw::Cloneable<ScoreItemState> {
    int rowId = 0;
    std::string courseNumber;
    std::string courseTitle;
    std::string gradeText;
    bool needsReport = false;
    std::string reportHtml;  // the report's content as the service keeps it

    bool operator==(const ScoreItemState&) const = default;
};

// The cards are shared between the page, its adapter and the card components, never copied.
using ScoreList = std::vector<std::shared_ptr<ScoreItemState>>;
