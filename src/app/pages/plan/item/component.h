#pragma once

#include "framework/component.h"
#include "pages/plan/item/state.h"

enum class PlanItemAction { action };

// One calendar card: "<date>月待办事项" above the month's to-do items.
class PlanItemComponent : public fw::Component<PlanItemState> {
  public:
    PlanItemComponent();
};
