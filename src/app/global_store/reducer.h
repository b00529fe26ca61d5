#pragma once

#include "framework/store.h"
#include "global_store/state.h"

namespace global_store {

// One reducer over the ten app-wide action types. Each branch starts from GlobalState::clone; the
// filter keywords and the three modes return the very same state for a payload equal to the field.
fw::Reducer<GlobalState> buildReducer();

}  // namespace global_store
