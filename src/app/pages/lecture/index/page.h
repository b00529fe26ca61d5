#pragma once

#include "framework/page.h"
#include "pages/lecture/index/state.h"

#include <QCoro/QCoroTask>

// "lecture_index_page": the category tree of a lecture hall ("type" 1: "松涛讲堂", otherwise
// "zover") and a keyword search; a category or a search opens the results page.
class LecturePage : public fw::Page<LectureState> {
  public:
    LecturePage();
};

namespace lecture_index {

ui::Element buildView(const LectureState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<LectureState> buildReducer();
fw::EffectTable<LectureState> buildEffect();

// Loads the hall's category tree once, when the page opens.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<LectureState> ctx);
// Opens the results of the typed keyword, taken as typed; nothing for an empty field.
QCoro::Task<> _onSearch(fw::Action action, fw::EffectContext<LectureState> ctx);

}  // namespace lecture_index
