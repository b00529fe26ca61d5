#pragma once

#include "framework/page.h"
#include "pages/lesson/index/state.h"

#include <QCoro/QCoroTask>

// "lesson_index_page": the student's enrolled course units as cards, the media line menu, and
// from each card the episode chooser, the completed episodes and the teaching materials.
class LessonIndexPage : public fw::Page<LessonIndexState> {
  public:
    LessonIndexPage();
};

namespace lesson_index {

ui::Element buildView(const LessonIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<LessonIndexState> buildReducer();
fw::EffectTable<LessonIndexState> buildEffect();

// Loads the classroom on the line the service considers current: the cards, then the line menu.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<LessonIndexState> ctx);
// Loads the classroom on the chosen line: new cards; the line menu stays.
QCoro::Task<> _onChangeLine(fw::Action action, fw::EffectContext<LessonIndexState> ctx);
// The episode chooser of a card; an episode opens the player, and the chooser shows again when
// the player closes, until "关闭".
QCoro::Task<> _onChooseEpisode(fw::Action action, fw::EffectContext<LessonIndexState> ctx);

}  // namespace lesson_index
