#pragma once

// Table entries of the common kinds: a reducer that takes its action's payload typed, and the shared
// handlers of the entries that only keep the state.
//
//   fw::ReducerTable<WinTabsState> buildReducer() {
//       return {
//           {WinTabsAction::action, &fw::clonedState<WinTabsState>},
//           fw::on(WinTabsActionCreator::onSelect, &_onSelect),  // State _onSelect(const State&, const int&)
//       };
//   }
//   fw::EffectTable<WinTabsState> buildEffect() {
//       return {{WinTabsAction::action, &fw::noEffect<WinTabsState>}, ...};
//   }

#include "framework/action.h"
#include "framework/component.h"
#include "framework/store.h"

#include <memory>
#include <utility>

namespace fw {

// The reducer table entry of `action` whose reducer receives the payload as the action declares it;
// a reducer for another payload type does not compile.
template <auto Type, typename P, typename S>
std::pair<ActionType, Reducer<S>> on(ActionOf<Type, P> action,
                                     std::shared_ptr<S> (*reducer)(const std::shared_ptr<S>&, const P&)) {
    return {action.type(), [action, reducer](const std::shared_ptr<S>& state, const Action& a) {
                return reducer(state, action.payload(a));
            }};
}

// The same for an action without payload.
template <auto Type, typename S>
std::pair<ActionType, Reducer<S>> on(ActionOf<Type, void> action,
                                     std::shared_ptr<S> (*reducer)(const std::shared_ptr<S>&)) {
    return {action.type(),
            [reducer](const std::shared_ptr<S>& state, const Action&) { return reducer(state); }};
}

// The reducer of an entry that changes nothing but still gives a new state object (a clone), so the
// view is rebuilt and connectors derive anew.
template <typename S>
std::shared_ptr<S> clonedState(const std::shared_ptr<S>& state, const Action&) {
    if constexpr (HasClone<S>) {
        return std::shared_ptr<S>(state->clone());
    } else {
        return std::make_shared<S>(*state);
    }
}

// The effect of an entry that does nothing (it still keeps the action from the reducers).
template <typename S>
QCoro::Task<> noEffect(Action, EffectContext<S>) {
    co_return;
}

}  // namespace fw
