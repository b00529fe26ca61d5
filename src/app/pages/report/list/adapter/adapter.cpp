/*
 * Maps the one item type "reportItem", which ReportApState returns for each index, to the card
 * component.
 */
#include "pages/report/list/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/report/list/item/component.h"

ReportApAdapter::ReportApAdapter()
    : Adapter({
          .items = {{"reportItem", ReportItemComponent()}},
          .reducer = {{ReportApAction::action, &fw::clonedState<ReportApState>}},
      }) {}
