/*
 * Registers the card component under "planItem", which must equal the text getItemType returns for
 * a row.
 */
#include "pages/plan/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/plan/item/component.h"

PlanApAdapter::PlanApAdapter()
    : Adapter({
          .items = {{"planItem", PlanItemComponent()}},
          .effect = {{PlanApAction::action, &fw::noEffect<PlanApState>}},
          .reducer = {{PlanApAction::action, &fw::clonedState<PlanApState>}},
      }) {}
