/*
 * Registers the row component under the name RecordState::getItemType returns; the two strings
 * must match.
 */
#include "pages/record/adapter/adapter.h"

#include "framework/handlers.h"

RecordAdapter::RecordAdapter()
    : Adapter({
          .items = {{"recordItem", RecordItemComponent()}},
          .reducer = {{RecordAction::action, &fw::clonedState<RecordState>}},
      }) {}
