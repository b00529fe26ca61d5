#pragma once

#include "framework/page.h"
#include "pages/score/main/state.h"

#include <QCoro/QCoroTask>

// The student's grades, route "score_main_page": one card per course of a class level, the year's
// and all years' score reports, and the other class levels of the student's history.
class ScoreIndexPage : public fw::Page<IndexState> {
  public:
    ScoreIndexPage();
};

namespace score_main {

ui::Element buildView(const IndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<IndexState> buildReducer();
fw::EffectTable<IndexState> buildEffect();

std::shared_ptr<IndexState> _onInitGradeItem(const std::shared_ptr<IndexState>& state,
                                             const std::vector<ScoreLevel>& levels);
// Throws models::JsonTypeError unless the payload is an object whose report names and links are
// texts (or absent).
std::shared_ptr<IndexState> _onInitLink(const std::shared_ptr<IndexState>& state, const models::Json& payload);

// Loads the grades of the user's own class level.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<IndexState> ctx);
// Loads the grades of the chosen class level.
QCoro::Task<> _onSelectGrade(fw::Action action, fw::EffectContext<IndexState> ctx);

}  // namespace score_main
