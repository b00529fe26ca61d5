#pragma once

namespace host {

class QtWindowSystem;

// A tool for journeys and measurements that need a page no screen opens: with
// COLLEGE_OPEN_ROUTE=<route> set (optionally followed by a blank and a JSON object of text
// arguments), each SIGUSR1 the program receives pushes that route over the window's top page.
void openRouteOnSignalFromEnvironment(const QtWindowSystem& windows);

}  // namespace host
