/*
 * Builds pages that show nothing but their route's name under an empty app bar. Both factories
 * fill one page template and differ only in the state type they choose; the name travels from the
 * factory into the init closure, from there into each new state, and the view reads it back.
 */
#include "placeholder_page.h"

#include "global_store/global_base_state.h"
#include "ui/core/ui.h"

#include <memory>

namespace placeholder {

namespace {

struct PlaceholderState : fw::Cloneable<PlaceholderState> {
    std::string route;
};

// The template sets only `route`, so the GlobalBaseState part starts out as its own defaults.
struct ConnectedPlaceholderState : fw::Cloneable<ConnectedPlaceholderState>, GlobalBaseState {
    std::string route;
};

ui::Element buildView(const std::string& route) {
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
                      // A new state at each call, so two openings of one route share nothing.
                      auto state = std::make_shared<S>();
                      state->route = route;
                      return state;
                  },
              .view = [](const S& state, const fw::Dispatch&,
                         fw::ViewService&) { return buildView(state.route); },
              .typeName = std::move(typeName),
          }) {}
};

}  // namespace

fw::AnyPage page(const std::string& route, const std::string& typeName) {
    return PlaceholderPage<PlaceholderState>(route, typeName);
}

fw::AnyPage connectedPage(const std::string& route, const std::string& typeName) {
    return PlaceholderPage<ConnectedPlaceholderState>(route, typeName);
}

}  // namespace placeholder
