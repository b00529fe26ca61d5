#pragma once

#include "framework/component.h"
#include "pages/discuss/view/state.h"

enum class ReplyItemAction { action };

// The post or a reply as a card: author, time and content; its author may edit or delete it.
class ReplyItemComponent : public fw::Component<ReplyItemState> {
  public:
    ReplyItemComponent();
};
