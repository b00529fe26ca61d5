#pragma once

#include "framework/page.h"
#include "pages/main/state.h"

#include <string>
#include <vector>

// The home pane of both shells: logo, banner carousel and the six tiles. Also the route
// "main_page".
class MainPage : public fw::Page<MainState> {
  public:
    MainPage();
};

class ItemComponent : public fw::Component<ItemState> {
  public:
    ItemComponent();
};

class MainListAdapter : public fw::Adapter<MainState> {
  public:
    MainListAdapter();
};

namespace main_page {

struct Tile {
    int id;
    std::string title;
    std::string icon;
    std::uint32_t color;
    std::string route;
};
const std::vector<Tile>& tiles();

ui::Element buildView(const MainState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
ui::Element buildItemView(const ItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service);

}  // namespace main_page
