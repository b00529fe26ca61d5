#pragma once

#include "framework/action.h"
#include "pages/report/list/item/state.h"

enum class ReportListAction { action, init, reload };

class ReportListActionCreator {
  public:
    // The cards of a reply, in its order.
    static constexpr fw::ActionOf<ReportListAction::init, ReportItems> onInit{};
    // Loads the list again.
    static constexpr fw::ActionOf<ReportListAction::reload> onReload{};
};
