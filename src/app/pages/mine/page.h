#pragma once

#include "framework/page.h"
#include "pages/mine/state.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <string>
#include <vector>

// The account pane of both shells: account and level, profile and password, the coursework tiles,
// the update check, two fixed notices and the sign-out. Also the route "mine_page".
class MinePage : public fw::Page<MineState> {
  public:
    MinePage();
};

namespace mine {

struct Tile {
    int id;
    std::string title;
    std::string icon;
    std::uint32_t color;
};
const std::vector<Tile>& tiles();
// The route a tile opens; "" for an id without one.
std::string tileRoute(int id);

ui::Element buildView(const MineState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<MineState> buildReducer();
fw::EffectTable<MineState> buildEffect();

// With a readable stored record, asks "确定要退出吗？"; on "是" asks the service to forget the stored
// token, and once it has: the stored record is removed, the shell gives way to the sign-in page and
// the application is asked to close. A failed or refused logout changes nothing.
QCoro::Task<> _onExit(fw::Action action, fw::EffectContext<MineState> ctx);

}  // namespace mine
