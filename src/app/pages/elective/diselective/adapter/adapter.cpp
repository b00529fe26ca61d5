/*
 * Maps the "diselectiveItem" type to the course row component; the adapter's own action has no
 * effect and merely clones the list state.
 */
#include "pages/elective/diselective/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/elective/diselective/item/component.h"

DiselectiveApAdapter::DiselectiveApAdapter()
    : Adapter({
          .items = {{"diselectiveItem", DiselectiveItemComponent()}},
          .effect = {{DiselectiveApAction::action, &fw::noEffect<DiselectiveApState>}},
          .reducer = {{DiselectiveApAction::action, &fw::clonedState<DiselectiveApState>}},
      }) {}
