#pragma once

#include "framework/action.h"

enum class WebSearchAction { action, onProgressChanged };

// Nothing in the module sends these; the page's reducers still take them.
namespace webview {
// The load percentage, 0 to 100.
inline constexpr fw::ActionOf<WebSearchAction::onProgressChanged, int> onProgressChanged{};
}  // namespace webview
