#pragma once

#include "framework/component.h"
#include "pages/discuss/mine/state.h"

enum class MineItemAction { action };

// One of the student's posts as a card; a tap opens the post.
class MineItemComponent : public fw::Component<MineItemState> {
  public:
    MineItemComponent();
};

namespace discuss_mine_item {
ui::Element buildView(const MineItemState& row, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace discuss_mine_item
