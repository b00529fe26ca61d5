#pragma once

#include "pages/message/state.h"

// One notice row of the home pane's list adapter (the pane does not show them): the same row the
// shells build from the notices reply.
using ItemState = NewsItemState;
