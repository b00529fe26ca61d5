/*
 * Stores the three pieces of a grades reply, each through its own action: cards, class levels and
 * report links. Each handler replaces only its own fields in a clone, so the pieces can arrive one
 * by one, and a piece that never comes leaves the earlier values in place.
 */
#include "pages/score/main/action.h"
#include "pages/score/main/page.h"
#include "pages/score/main/reply.h"

#include "framework/handlers.h"

namespace score_main {

namespace {

std::shared_ptr<IndexState> _onInitScores(const std::shared_ptr<IndexState>& state, const ScoreList& scores) {
    auto next = state->clone();
    next->scores = scores;
    return next;
}

}  // namespace

std::shared_ptr<IndexState> _onInitGradeItem(const std::shared_ptr<IndexState>& state,
                                             const std::vector<ScoreLevel>& levels) {
    auto next = state->clone();
    // Replaces the whole menu, including the default level that initState put there.
    next->levels = levels;
    return next;
}

std::shared_ptr<IndexState> _onInitLink(const std::shared_ptr<IndexState>& state, const models::Json& payload) {
    // Parsed before the clone, so a payload that throws leaves no half-filled state.
    const ExportLinks links = ExportLinks::fromJson(payload);
    auto next = state->clone();
    // All four texts are overwritten together; an absent one becomes empty, so no name or link of
    // the level shown before remains.
    next->yearReportName = links.yearName.value_or("");
    next->yearReportLink = links.yearLink.value_or("");
    next->allReportName = links.allName.value_or("");
    next->allReportLink = links.allLink.value_or("");
    return next;
}

// onSelectGrade has no entry because the choice alone changes no state; its effect loads the
// level, and the reply arrives through the other actions.
fw::ReducerTable<IndexState> buildReducer() {
    return {
        {IndexAction::action, &fw::clonedState<IndexState>},
        fw::on(IndexActionCreator::onInit, &_onInitScores),
        fw::on(IndexActionCreator::onInitGradeItem, &_onInitGradeItem),
        fw::on(IndexActionCreator::onInitLink, &_onInitLink),
    };
}

}  // namespace score_main
