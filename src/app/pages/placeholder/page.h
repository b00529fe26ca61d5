#pragma once

// The page of a route whose real page is not built yet: it shows the route name. Its state mirrors
// the app-wide user exactly when the real page's state will, so the route table's connections hold
// from the start.

#include "framework/page.h"
#include "global_store/global_base_state.h"

#include <string>

namespace placeholder {

struct PlaceholderState : fw::Cloneable<PlaceholderState> {
    std::string route;
};

struct ConnectedPlaceholderState : fw::Cloneable<ConnectedPlaceholderState>, GlobalBaseState {
    std::string route;
};

ui::Element buildView(const std::string& route);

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
