#pragma once

#include "ui/core/layout.h"

// Asks the page view holding it not to discard the element's subtree while it is scrolled out of
// view; the element is shown unchanged.
using KeepAliveWidget = ui::Element;

inline KeepAliveWidget keepAliveWrapper(ui::Element child) {
    return ui::KeepAlive(std::move(child));
}
