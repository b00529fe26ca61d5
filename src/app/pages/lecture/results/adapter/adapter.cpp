/*
 * Ties the type string that the list state returns for its rows to the component drawing them.
 */
#include "pages/lecture/results/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/lecture/results/item/component.h"

ResultApAdapter::ResultApAdapter()
    : Adapter({
          .items = {{"resultListItem", ResultItemComponent()}},
          .reducer = {{ResultApAction::action, &fw::clonedState<ResultApState>}},
      }) {}
