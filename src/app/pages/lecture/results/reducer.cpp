/*
 * Puts the loaded series into the page state. The handler changes a clone, so a holder of the
 * earlier state keeps seeing it as it was.
 */
#include "pages/lecture/results/action.h"
#include "pages/lecture/results/page.h"

#include "framework/handlers.h"

namespace lecture_results {

namespace {

std::shared_ptr<ResultListState> _onInit(const std::shared_ptr<ResultListState>& state, const ResultList& items) {
    auto next = state->clone();
    // From here on `items` has a value, even when no series were found.
    next->items = items;
    return next;
}

}  // namespace

fw::ReducerTable<ResultListState> buildReducer() {
    return {
        {ResultListActionCreator::action, &fw::clonedState<ResultListState>},
        fw::on(ResultListActionCreator::onInit, &_onInit),
    };
}

}  // namespace lecture_results
