/*
 * Feeds the post view's cards to the list: the connector derives the list state from the page
 * state, and the adapter maps its "replyItem" type to the card component.
 */
#include "pages/discuss/view/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/discuss/view/item/component.h"

DiscussViewConnector::DiscussViewConnector()
    : Connector({.computed = [](const DiscussViewState& s) {
          auto sub = std::make_shared<ReplyApState>();
          // Copies the vector of shared pointers, so the list and the page refer to the same item
          // states.
          sub->list = s.replyItems;
          return sub;
      }}) {}

ReplyApAdapter::ReplyApAdapter()
    : Adapter({
          .items = {{"replyItem", ReplyItemComponent()}},
          .reducer = {{ReplyApAction::action, &fw::clonedState<ReplyApState>}},
      }) {}
