/*
 * Stores the loaded hall groups in a clone of the page's state, replacing the former ones. A
 * search changes no state, so onSearch has no entry in this table.
 */
#include "pages/lecture/index/action.h"
#include "pages/lecture/index/page.h"

#include "framework/handlers.h"

namespace lecture_index {

namespace {

std::shared_ptr<LectureState> _onInit(const std::shared_ptr<LectureState>& state, const LectureList& items) {
    auto next = state->clone();
    next->items = items;
    return next;
}

}  // namespace

fw::ReducerTable<LectureState> buildReducer() {
    return {
        {LectureActionCreator::action, &fw::clonedState<LectureState>},
        fw::on(LectureActionCreator::onInit, &_onInit),
    };
}

}  // namespace lecture_index
