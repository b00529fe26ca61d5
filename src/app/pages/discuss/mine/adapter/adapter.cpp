/*
 * Supplies the cards of the own-posts page: the connector derives a sub-state holding the page's
 * rows, and the adapter draws them with the component registered for their item type.
 */
#include "pages/discuss/mine/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/discuss/mine/item/component.h"

MineConnector::MineConnector()
    : Connector({.computed = [](const DiscussMineState& s) {
          auto sub = std::make_shared<MineApState>();
          sub->list = s.list;
          return sub;
      }}) {}

// The item key has to equal what MineApState::getItemType returns, or the rows find no component.
MineApAdapter::MineApAdapter()
    : Adapter({
          .items = {{"discussMineItem", MineItemComponent()}},
          .reducer = {{MineApAction::action, &fw::clonedState<MineApState>}},
      }) {}
