/*
 * Connects the page's optional list of rows to the list state that the adapter draws, building
 * every row with the one item component.
 */
#include "pages/update/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/update/item/component.h"

UpdateItemConnector::UpdateItemConnector()
    : Connector({
          .get =
              [](const UpdateIndexState& s) {
                  auto sub = std::make_shared<UpdateState>();
                  // A page without a list gives an adapter state with no rows.
                  if (s.list) sub->list = *s.list;
                  return sub;
              },
          .set =
              [](UpdateIndexState& s, const std::shared_ptr<UpdateState>& sub) {
                  // Stores a new vector, so page states that share the old one keep their rows.
                  s.list = std::make_shared<UpdateList>(sub->list);
              },
      }) {}

UpdateAdapter::UpdateAdapter()
    : Adapter({
          .items = {{"updateItem", UpdateItemComponent()}},
          .reducer = {{UpdateAction::action, &fw::clonedState<UpdateState>}},
      }) {}
