#pragma once

#include "framework/component.h"
#include "pages/elective/diselective/item/state.h"

// The row's own `delete` is never sent: the delete icon sends the page's.
enum class DiselectiveItemAction { action, delete_ };

// One chosen course: number, title and teacher, and a delete icon that asks to withdraw it.
class DiselectiveItemComponent : public fw::Component<DiselectiveItemState> {
  public:
    DiselectiveItemComponent();
};
