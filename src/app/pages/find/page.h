#pragma once

#include "framework/page.h"
#include "pages/find/state.h"

#include <string>
#include <vector>

// The discover pane of both shells: the article lists, the lecture halls and the live channels.
// It has no route of its own.
class FindPage : public fw::Page<FindState> {
  public:
    FindPage();
};

namespace find {

// One row of the pane and the page it opens.
struct Entry {
    std::string label;
    std::string icon;
    std::string route;
    ui::Args args;
};
const std::vector<Entry>& entries();

ui::Element buildView(const FindState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<FindState> buildReducer();
fw::EffectTable<FindState> buildEffect();

}  // namespace find
