#pragma once

// The live channels page keeps nothing, and no user.

#include "framework/component.h"

struct LiveLeaderState : fw::Cloneable<LiveLeaderState> {};
