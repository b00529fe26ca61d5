#pragma once

#include "framework/component.h"
#include "ui/core/value.h"

#include <memory>

// A page that no screen opens yet; its state holds nothing, and every clone is a new empty one.
struct ReportEditState {
    std::shared_ptr<ReportEditState> clone() const { return std::make_shared<ReportEditState>(); }
};
