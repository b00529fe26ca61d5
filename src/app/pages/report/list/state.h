#pragma once

// The report list: the student's course units that ask for a study report.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/report/list/adapter/adapter.h"
#include "pages/report/list/item/state.h"
#include "ui/core/value.h"

#include <memory>
#include <optional>

struct ReportListState : fw::Cloneable<ReportListState>, GlobalBaseState {
    std::optional<ReportItems> reportItems;  // none until a reply brought cards (an empty list)
    // userInfo: from GlobalBaseState; its access token authorises the request.
};

// The page's cards as its adapter sees them; a changed list goes back into the page state.
class ReportItemConnector : public fw::Connector<ReportListState, ReportApState> {
  public:
    ReportItemConnector();
};

namespace report_list {
std::shared_ptr<ReportListState> initState(const ui::Args& args);
}  // namespace report_list
