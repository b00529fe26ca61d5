/*
 * Connects the board page's state to its list of cards: each computation makes a new adapter state
 * from the page's rows, and the adapter draws "DiscussItem" rows with DiscussItemComponent.
 */
#include "pages/discuss/main/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/discuss/main/item/component.h"

DiscussConnector::DiscussConnector()
    : Connector({.computed = [](const DiscussIndexState& s) {
          auto sub = std::make_shared<DiscussApState>();
          sub->list = s.list;
          return sub;
      }}) {}

DiscussApAdapter::DiscussApAdapter()
    : Adapter({
          .items = {{"DiscussItem", DiscussItemComponent()}},
          .reducer = {{DiscussApAction::action, &fw::clonedState<DiscussApState>}},
      }) {}
