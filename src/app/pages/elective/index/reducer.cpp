/*
 * Stores loaded rows in a clone of the page's state. The new list replaces the old one whole,
 * ticks included. The save and reload actions have no entry here because the effects handle them.
 */
#include "pages/elective/index/action.h"
#include "pages/elective/index/page.h"

#include "framework/handlers.h"

namespace elective {

namespace {

std::shared_ptr<ElectiveState> _onInit(const std::shared_ptr<ElectiveState>& state,
                                       const ElectiveList& list) {
    auto next = state->clone();
    next->list = list;
    return next;
}

}  // namespace

fw::ReducerTable<ElectiveState> buildReducer() {
    return {
        {ElectiveActionCreator::action, &fw::clonedState<ElectiveState>},
        fw::on(ElectiveActionCreator::onInit, &_onInit),
    };
}

}  // namespace elective
