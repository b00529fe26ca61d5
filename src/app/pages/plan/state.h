#pragma once

// The yearly study calendar: one card per entry, read once when the page opens.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/plan/adapter/adapter.h"
#include "pages/plan/item/state.h"
#include "ui/core/value.h"

#include <memory>

struct PlanState : fw::Cloneable<PlanState>, GlobalBaseState {
    PlanList list;
    // userInfo: from GlobalBaseState; the calendar is read without it.
};

// The cards for the adapter. The cards are never changed, so the write-back leaves the page's list.
class PlanConnector : public fw::Connector<PlanState, PlanApState> {
  public:
    PlanConnector();
};

namespace plan {
// The route's arguments are not used.
std::shared_ptr<PlanState> initState(const ui::Args& args);
}  // namespace plan
