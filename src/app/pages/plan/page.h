/*
 * Declares the calendar page and the functions it is built from: the effect loads the rows, the
 * reducer takes them in and the view shows them.
 */
#pragma once

#include "framework/page.h"
#include "pages/plan/state.h"

#include <QCoro/QCoroTask>

// "plan_list_page": the college's yearly study calendar, "年度行事历".
class PlanPage : public fw::Page<PlanState> {
  public:
    PlanPage();
};

namespace plan {

ui::Element buildView(const PlanState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<PlanState> buildReducer();
fw::EffectTable<PlanState> buildEffect();

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<PlanState> ctx);

}  // namespace plan
