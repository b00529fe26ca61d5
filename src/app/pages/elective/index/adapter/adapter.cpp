/*
 * Maps the item type "electiveItem" to the component that draws a course;
 * ElectiveApState::getItemType must return this same string.
 */
#include "pages/elective/index/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/elective/index/item/component.h"

ElectiveApAdapter::ElectiveApAdapter()
    : Adapter({
          .items = {{"electiveItem", ElectiveItemComponent()}},
          .effect = {{ElectiveApAction::action, &fw::noEffect<ElectiveApState>}},
          .reducer = {{ElectiveApAction::action, &fw::clonedState<ElectiveApState>}},
      }) {}
