#pragma once

#include "framework/action.h"

// `onSearch`: the "进入检索" button was tapped.
enum class SearchAction { action, onSearch };

namespace search {
inline constexpr fw::ActionOf<SearchAction::onSearch> onSearch{};
}  // namespace search
