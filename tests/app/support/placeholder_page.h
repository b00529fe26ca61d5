#pragma once

// Stand-ins for a route's page in page tests: each shows the route name, so a test sees which route
// opened without building the real page. A connected stand-in's state mirrors the app-wide user as
// a connected page's state does, for routes the route table connects to the store. Compiled once,
// in app_test_base.

#include "framework/page.h"

#include <string>

namespace placeholder {

// `typeName` is the type name the stand-in's lifecycle lines carry.
fw::AnyPage page(const std::string& route, const std::string& typeName);
fw::AnyPage connectedPage(const std::string& route, const std::string& typeName);

}  // namespace placeholder
