/*
 * Puts a loaded list into the page's state. The init handler clones the state, replaces the list
 * in the clone and returns it, so the state passed in keeps its old list.
 */
#include "pages/elective/diselective/action.h"
#include "pages/elective/diselective/page.h"

#include "framework/handlers.h"

namespace diselective {

namespace {

std::shared_ptr<DiselectiveState> _onInit(const std::shared_ptr<DiselectiveState>& state,
                                          const DiselectiveList& list) {
    auto next = state->clone();
    next->list = list;
    return next;
}

}  // namespace

fw::ReducerTable<DiselectiveState> buildReducer() {
    return {
        {DiselectiveActionCreator::action, &fw::clonedState<DiselectiveState>},
        fw::on(DiselectiveActionCreator::init, &_onInit),
    };
}

}  // namespace diselective
