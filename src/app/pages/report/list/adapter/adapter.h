#pragma once

// The cards of the report list.

#include "framework/component.h"
#include "pages/report/list/item/state.h"

#include <string>

enum class ReportApAction { action };

// The adapter's view of the page state: the page's cards.
struct ReportApState : fw::ListState<ReportItemState, ReportApState> {
    std::string getItemType(int) const { return "reportItem"; }
};

class ReportApAdapter : public fw::Adapter<ReportApState> {
  public:
    ReportApAdapter();
};
