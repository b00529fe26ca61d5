#pragma once

#include "framework/page.h"
#include "pages/elective/diselective/state.h"

#include <QCoro/QCoroTask>

// "diselective_index_page": the elective courses the student has chosen; a confirmed delete
// withdraws the choice at the service and loads the list again.
class DiselectivePage : public fw::Page<DiselectiveState> {
  public:
    DiselectivePage();
};

namespace diselective {

ui::Element buildView(const DiselectiveState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<DiselectiveState> buildReducer();
fw::EffectTable<DiselectiveState> buildEffect();

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<DiselectiveState> ctx);
QCoro::Task<> _onDelete(fw::Action action, fw::EffectContext<DiselectiveState> ctx);

}  // namespace diselective
