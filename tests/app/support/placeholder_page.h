#pragma once

// A stand-in for a route's page in page tests: it shows the route name, so a test sees which route
// opened without building the real page. `ConnectedPlaceholderState` mirrors the app-wide user as a
// connected page's state does, for stand-ins of routes the route table connects to the store.

#include "framework/page.h"
#include "global_store/global_base_state.h"
#include "ui/core/ui.h"

#include <memory>
#include <string>

namespace placeholder {

struct PlaceholderState : fw::Cloneable<PlaceholderState> {
    std::string route;
};

struct ConnectedPlaceholderState : fw::Cloneable<ConnectedPlaceholderState>, GlobalBaseState {
    std::string route;
};

inline ui::Element buildView(const std::string& route) {
    return ui::Scaffold({
        .appBar = ui::AppBar({}),  // the way back
        .body = ui::Center(ui::Text(route)),
    });
}

template <typename S>
class PlaceholderPage : public fw::Page<S> {
  public:
    PlaceholderPage(std::string route, std::string typeName)
        : fw::Page<S>(fw::PageConfig<S>{
              .initState =
                  [route](const ui::Args&) {
                      auto state = std::make_shared<S>();
                      state->route = route;
                      return state;
                  },
              .view = [](const S& state, const fw::Dispatch&,
                         fw::ViewService&) { return buildView(state.route); },
              .typeName = std::move(typeName),
          }) {}
};

}  // namespace placeholder
