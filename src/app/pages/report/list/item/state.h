#pragma once

// One card of the report list: a course unit that asks for a study report.

#include "framework/component.h"

#include <memory>
#include <string>
#include <vector>

struct ReportItemState : fw::Cloneable<ReportItemState> {
    std::string period;        // always "年度内"; the card writes the same text itself
    std::string submitDate;    // the unit's last change as "yyyy/MM/dd"
    std::string courseNumber;
    std::string title;
    std::string grade;
    int status = 0;            // the review status, 0 to 3 (see report_item::getStatusStr)
    int id = 0;                // the course unit, passed on to the editor and the view as "id"
    std::string content;       // the stored report; kept, not shown

    bool operator==(const ReportItemState&) const = default;
};

// The cards are shared between the page, its adapter and the card components, never copied.
using ReportItems = std::vector<std::shared_ptr<ReportItemState>>;
