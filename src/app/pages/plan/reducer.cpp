/*
 * Puts a loaded list into the plan page's state: the handler clones the state, replaces the list
 * in the clone and returns that, leaving the state it was given as it was.
 */
#include "pages/plan/action.h"
#include "pages/plan/page.h"

#include "framework/handlers.h"

namespace plan {

namespace {

std::shared_ptr<PlanState> _onInitList(const std::shared_ptr<PlanState>& state, const PlanList& list) {
    auto next = state->clone();
    next->list = list;
    return next;
}

}  // namespace

fw::ReducerTable<PlanState> buildReducer() {
    return {
        {PlanActionCreator::action, &fw::clonedState<PlanState>},
        fw::on(PlanActionCreator::onInitList, &_onInitList),
    };
}

}  // namespace plan
