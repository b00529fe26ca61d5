#pragma once

#include "framework/page.h"
#include "pages/report/view/state.h"

#include <QCoro/QCoroTask>

// "report_view_page": one unit's report with its grade above and the teacher's response below.
// Links in both open in the system browser, pictures embedded in them in the picture view.
class ReportViewPage : public fw::Page<ReportViewState> {
  public:
    ReportViewPage();
};

namespace report_view {

ui::Element buildView(const ReportViewState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<ReportViewState> buildReducer();
fw::EffectTable<ReportViewState> buildEffect();

// Fetches the unit's report once.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<ReportViewState> ctx);

}  // namespace report_view
