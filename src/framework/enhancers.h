#pragma once

#include "framework/action.h"
#include "ui/core/element.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

// What an effect middleware knows of the part whose effects an action reaches.
struct LogicInfo {
    std::string_view typeName;  // the page's type name (components: their own, when given)
    bool isPage = false;        // the page itself, not one of its components, adapters or rows
};

// Sees every action that reaches the effects of a page's part, lifecycle events included, also
// when the part has no handler for it. `next` runs the part's effect and tells whether a handler
// took the action; the middleware returns that answer.
using EffectMiddleware =
    std::function<bool(const LogicInfo& logic, const Action& action, const std::function<bool()>& next)>;

// Runs one view function (of the page, a component or a list row) and returns its element.
using ViewWrapper = std::function<ui::Element(const std::function<ui::Element()>& view)>;

// Runs the building of a list adapter (deriving its state and counting its rows) and returns the
// number of rows to show.
using AdapterWrapper = std::function<int(const std::function<int()>& build)>;

// Enhancements a route table applies to a page template; every instance built afterwards, and
// every component, adapter and row of it, runs under them.
struct Enhancers {
    std::vector<EffectMiddleware> effectMiddleware;
    ViewWrapper viewWrapper;
    AdapterWrapper adapterWrapper;
    ViewWrapper itemWrapper;
};

}  // namespace fw
