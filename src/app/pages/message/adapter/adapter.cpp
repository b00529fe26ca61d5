/*
 * Links the pane's notice list to its row component. The connector passes on the list pointer
 * itself, so rows read the list the pane holds.
 */
#include "pages/message/adapter/adapter.h"

#include "framework/handlers.h"
#include "pages/message/item/component.h"

NewsConnector::NewsConnector()
    : Connector({.get = [](const MessageState& s) {
          auto sub = std::make_shared<NewsState>();
          sub->newsList = s.newsList;
          return sub;
      }}) {}

NewsAdapter::NewsAdapter()
    : Adapter({
          .items = {{"newsItem", NewsItemComponent()}},
          .reducer = {{NewsAction::action, &fw::clonedState<NewsState>}},
      }) {}
