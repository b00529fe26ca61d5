#pragma once

#include "framework/page.h"
#include "pages/lesson/done/state.h"

#include <QCoro/QCoroTask>

#include <string>
#include <vector>

// "lesson_done_page": the episodes of one enrolled unit as check boxes, saved to the service as
// the unit's completed list.
class LessonDonePage : public fw::Page<LessonDoneState> {
  public:
    LessonDonePage();
};

namespace lesson_done {

ui::Element buildView(const LessonDoneState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<LessonDoneState> buildReducer();
fw::EffectTable<LessonDoneState> buildEffect();

// The completed list the save sends: "<courceData>_<ep>" of every checked row, in order.
std::vector<std::string> doneKeysOf(const DoneList& rows, std::int64_t courceData);

QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<LessonDoneState> ctx);
QCoro::Task<> _onDone(fw::Action action, fw::EffectContext<LessonDoneState> ctx);

}  // namespace lesson_done
