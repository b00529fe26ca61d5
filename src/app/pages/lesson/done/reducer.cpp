/*
 * Stores the loaded episodes in a clone of the page state. Toggles do not pass through here; they
 * are handled by the row component.
 */
#include "pages/lesson/done/action.h"
#include "pages/lesson/done/page.h"

#include "framework/handlers.h"

namespace lesson_done {

namespace {

std::shared_ptr<LessonDoneState> _onInit(const std::shared_ptr<LessonDoneState>& state, const DoneInit& init) {
    auto next = state->clone();
    // The rows and the content id are set in one step, because the save needs both to build its
    // keys.
    next->list = init.list;
    next->courceData = init.courceData;
    return next;
}

}  // namespace

fw::ReducerTable<LessonDoneState> buildReducer() {
    return {
        {LessonDoneActionCreator::action, &fw::clonedState<LessonDoneState>},
        fw::on(LessonDoneActionCreator::onInit, &_onInit),
    };
}

}  // namespace lesson_done
