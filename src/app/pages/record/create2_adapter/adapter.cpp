/*
 * Maps the single row type "create2Item" to its component; the name must match what getItemType
 * returns.
 */
#include "pages/record/create2_adapter/adapter.h"

#include "framework/handlers.h"

Create2ApAdapter::Create2ApAdapter()
    : Adapter({
          .items = {{"create2Item", Create2ItemComponent()}},
          .reducer = {{Create2ApAction::action, &fw::clonedState<Create2ApState>}},
      }) {}
