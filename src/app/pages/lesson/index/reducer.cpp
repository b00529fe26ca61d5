/*
 * Stores what the classroom requests deliver. Cards and line menu arrive through separate actions,
 * and each handler replaces one field on a clone, leaving the state it was given unchanged.
 */
#include "pages/lesson/index/action.h"
#include "pages/lesson/index/page.h"

#include "framework/handlers.h"

namespace lesson_index {

namespace {

std::shared_ptr<LessonIndexState> _onInit(const std::shared_ptr<LessonIndexState>& state, const LessonList& items) {
    auto next = state->clone();
    next->items = items;
    return next;
}

// Touches only the menu, so cards that are already stored survive it.
std::shared_ptr<LessonIndexState> _onInitLine(const std::shared_ptr<LessonIndexState>& state,
                                              const std::vector<curriculas::Hosts>& hosts) {
    auto next = state->clone();
    next->hosts = hosts;
    return next;
}

}  // namespace

fw::ReducerTable<LessonIndexState> buildReducer() {
    return {
        {LessonIndexActionCreator::action, &fw::clonedState<LessonIndexState>},
        fw::on(LessonIndexActionCreator::onInit, &_onInit),
        fw::on(LessonIndexActionCreator::initLine, &_onInitLine),
    };
}

}  // namespace lesson_index
