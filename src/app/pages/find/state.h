#pragma once

// The discover pane: a fixed list of entries, so its state holds nothing.

#include "framework/component.h"
#include "ui/core/value.h"

#include <memory>

struct FindState : fw::Cloneable<FindState> {};

namespace find {
std::shared_ptr<FindState> initState(const ui::Args& args);
}  // namespace find
