#include "pages/mine/page.h"

namespace mine {

// The pane changes only when its shell computes a new state.
fw::ReducerTable<MineState> buildReducer() {
    return {};
}

}  // namespace mine
