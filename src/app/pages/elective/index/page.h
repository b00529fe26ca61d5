#pragma once

#include "framework/page.h"
#include "pages/elective/index/state.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

// "elective_index_page": the elective courses open to the student; the ticked ones are submitted
// with the save icon, and "已选课程" opens the courses already chosen.
class ElectivePage : public fw::Page<ElectiveState> {
  public:
    ElectivePage();
};

namespace elective {

ui::Element buildView(const ElectiveState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<ElectiveState> buildReducer();
fw::EffectTable<ElectiveState> buildEffect();

// The ids of the ticked rows, in list order.
std::vector<std::string> tickedIds(const ElectiveList& rows);

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<ElectiveState> ctx);
QCoro::Task<> _onDone(fw::Action action, fw::EffectContext<ElectiveState> ctx);

}  // namespace elective
