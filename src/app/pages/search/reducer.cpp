/*
 * Registers only the generic action, so a search tap changes no state.
 */
#include "pages/search/action.h"
#include "pages/search/page.h"

namespace search {

fw::ReducerTable<SearchState> buildReducer() {
    return {{SearchAction::action, &fw::clonedState<SearchState>}};
}

}  // namespace search
