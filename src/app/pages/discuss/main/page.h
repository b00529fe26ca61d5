#pragma once

#include "framework/page.h"
#include "pages/discuss/main/state.h"

#include <QCoro/QCoroTask>

// "discuss_index_page": the forum's home, the posts of one board as cards that reload on a pull
// past the top and load the next page on a pull past the end; a board strip, a search field, and
// a menu to write a post or see one's own.
class DiscussIndexPage : public fw::Page<DiscussIndexState> {
  public:
    DiscussIndexPage();
};

namespace discuss_main {

ui::Element buildView(const DiscussIndexState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<DiscussIndexState> buildReducer();
fw::EffectTable<DiscussIndexState> buildEffect();

// The first page of the board in `type`, without search text.
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<DiscussIndexState> ctx);
// The page after those shown, of the same board and search text.
QCoro::Task<> _onLoad(fw::Action action, fw::EffectContext<DiscussIndexState> ctx);
// The first page of the tapped board, with the search text of the rows shown.
QCoro::Task<> _onSelect(fw::Action action, fw::EffectContext<DiscussIndexState> ctx);
// The first page of all boards for the search field's text.
QCoro::Task<> _onSearch(fw::Action action, fw::EffectContext<DiscussIndexState> ctx);

}  // namespace discuss_main
