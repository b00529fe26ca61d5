/*
 * Registers the handout component under the item type that the list state reports for its rows.
 */
#include "pages/lesson/downresource/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/lesson/downresource/item/component.h"

ApResourceAdapter::ApResourceAdapter()
    : Adapter({
          .items = {{"resourceitem", ResourceItemComponent()}},
          .reducer = {{ApResourceAction::action, &fw::clonedState<ApResourceState>}},
      }) {}
