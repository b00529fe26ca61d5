#pragma once

#include "framework/component.h"
#include "pages/discuss/main/state.h"

enum class DiscussItemAction { action };

// One post of the board list as a card; a tap opens the post.
class DiscussItemComponent : public fw::Component<DiscussItemState> {
  public:
    DiscussItemComponent();
};

namespace discuss_main_item {
ui::Element buildView(const DiscussItemState& row, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace discuss_main_item
