/*
 * Maps the one row type of the episode list to the component that draws it.
 */
#include "pages/lesson/done/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/lesson/done/item/component.h"

AdDoneAdapter::AdDoneAdapter()
    : Adapter({
          .items = {{"doneItem", DoneItemComponent()}},
          .reducer = {{AdDoneAction::action, &fw::clonedState<AdDoneState>}},
      }) {}
