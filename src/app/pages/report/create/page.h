#pragma once

#include "framework/page.h"
#include "pages/report/create/state.h"

#include <QCoro/QCoroTask>

// "report_create_page": the rich-text editor in which a student writes the report of one course
// unit and hands it in; closes with "reportpop" once the report was taken.
class ReportCreatePage : public fw::Page<ReportCreateState> {
  public:
    ReportCreatePage();
};

namespace report_create {

ui::Element buildView(const ReportCreateState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<ReportCreateState> buildReducer();
fw::EffectTable<ReportCreateState> buildEffect();

// Fetches the unit, then shows the editor on its starting text.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<ReportCreateState> ctx);
// Converts the editor's document and hands it in; one hand-in at a time.
QCoro::Task<> _onSubmit(fw::Action action, fw::EffectContext<ReportCreateState> ctx);

}  // namespace report_create
