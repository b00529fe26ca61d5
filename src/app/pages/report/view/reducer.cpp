/*
 * Turns a fetched report into a new page state: the handler clones the current state and replaces
 * the report in the clone, leaving the old state untouched.
 */
#include "pages/report/view/action.h"
#include "pages/report/view/page.h"

#include "framework/handlers.h"

namespace report_view {

namespace {

std::shared_ptr<ReportViewState> _onInit(const std::shared_ptr<ReportViewState>& state,
                                         const std::optional<report_bean::Studentcurricula>& report) {
    auto next = state->clone();
    // An empty optional is stored too, so it would clear a report held before.
    next->report = report;
    return next;
}

}  // namespace

fw::ReducerTable<ReportViewState> buildReducer() {
    return {
        {ReportViewAction::action, &fw::clonedState<ReportViewState>},
        fw::on(ReportViewActionCreator::onInit, &_onInit),
    };
}

}  // namespace report_view
