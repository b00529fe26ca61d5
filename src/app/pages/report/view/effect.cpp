/*
 * Fetches the report when the page's state is initialised and hands it to the reducer as an onInit
 * action; the page state is only read here.
 */
#include "pages/report/view/action.h"
#include "pages/report/view/page.h"

#include "common/kit/kit.h"
#include "pages/report/unit_fetch.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportView, "college.app.report.view")

namespace report_view {

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ReportViewState> ctx) {
    const std::shared_ptr<ReportViewState> state = ctx.state();
    const auto unit =
        co_await report::fetchUnit(ctx, kit::tokenOf(state->userInfo), state->id, lcReportView());
    // An empty unit dispatches nothing and leaves the state as it was. A unit without
    // studentcurricula still dispatches, with an empty payload.
    if (unit) ctx.dispatch(ReportViewActionCreator::onInit(unit->studentcurricula));
}

fw::EffectTable<ReportViewState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {ReportViewAction::action, &fw::noEffect<ReportViewState>},
    };
}

}  // namespace report_view
