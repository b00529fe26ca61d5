/*
 * Answers the pane's single action with a cloned state.
 */
#include "pages/find/action.h"
#include "pages/find/page.h"

namespace find {

fw::ReducerTable<FindState> buildReducer() {
    return {{FindAction::action, &fw::clonedState<FindState>}};
}

}  // namespace find
