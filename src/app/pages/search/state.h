#pragma once

// The picture-and-text search pane: a picture and a button to the retrieval site, so its state
// holds nothing.

#include "framework/component.h"
#include "ui/core/value.h"

#include <memory>

struct SearchState : fw::Cloneable<SearchState> {};

namespace search {
std::shared_ptr<SearchState> initState(const ui::Args& args);
}  // namespace search
