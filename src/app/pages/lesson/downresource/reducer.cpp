/*
 * Stores the loaded handouts in a clone of the page state, leaving the state it was given
 * unchanged.
 */
#include "pages/lesson/downresource/action.h"
#include "pages/lesson/downresource/page.h"

#include "framework/handlers.h"

namespace lesson_downresource {

namespace {

std::shared_ptr<DownResourceState> _onInit(const std::shared_ptr<DownResourceState>& state, const ResourceList& list) {
    auto next = state->clone();
    // An empty answer still gives `list` a value, which keeps it distinct from "not read yet".
    next->list = list;
    return next;
}

}  // namespace

fw::ReducerTable<DownResourceState> buildReducer() {
    return {
        {DownResourceActionCreator::action, &fw::clonedState<DownResourceState>},
        fw::on(DownResourceActionCreator::onInit, &_onInit),
    };
}

}  // namespace lesson_downresource
