/*
 * Binds "checkItem", the type name RecordCheckState returns for any index, to the group component;
 * both strings must change together.
 */
#include "pages/record/adaptercheck/adapter.h"

#include "framework/handlers.h"
#include "pages/record/checkitem/component.h"

RecordCheckAdapter::RecordCheckAdapter()
    : Adapter({
          .items = {{"checkItem", CheckItemComponent()}},
          .reducer = {{RecordCheckAction::action, &fw::clonedState<RecordCheckState>}},
      }) {}
