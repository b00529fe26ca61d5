#pragma once

#include "framework/page.h"
#include "pages/search/state.h"

// The picture-and-text search pane of both shells; it opens the full-text retrieval site in the
// system browser. It has no route of its own.
class SearchPage : public fw::Page<SearchState> {
  public:
    SearchPage();
};

namespace search {
ui::Element buildView(const SearchState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<SearchState> buildReducer();
fw::EffectTable<SearchState> buildEffect();

// Opens the retrieval site's address with the URL launcher; whether it opened is not looked at.
QCoro::Task<> _onSearch(fw::Action action, fw::EffectContext<SearchState> ctx);
}  // namespace search
