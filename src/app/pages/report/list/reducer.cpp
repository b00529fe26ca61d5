/*
 * Puts freshly loaded cards into the list state. The reload action has no entry here, since it
 * only starts the loading effect.
 */
#include "pages/report/list/action.h"
#include "pages/report/list/page.h"

#include "framework/handlers.h"

namespace report_list {

namespace {

std::shared_ptr<ReportListState> _onInitItems(const std::shared_ptr<ReportListState>& state,
                                              const ReportItems& items) {
    // The new cards replace the old ones as a whole; nothing is merged.
    auto next = state->clone();
    next->reportItems = items;
    return next;
}

}  // namespace

fw::ReducerTable<ReportListState> buildReducer() {
    return {
        {ReportListAction::action, &fw::clonedState<ReportListState>},
        fw::on(ReportListActionCreator::onInit, &_onInitItems),
    };
}

}  // namespace report_list
