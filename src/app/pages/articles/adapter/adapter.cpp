/*
 * Links the page's state to its list: the connector derives an ApState holding the rows and their
 * item type, and the adapter maps that type to the card component.
 */
#include "pages/articles/adapter/adapter.h"

#include "framework/handlers.h"

namespace articles {

ArticleConnector::ArticleConnector(std::string itemType)
    : Connector({.computed = [itemType = std::move(itemType)](const ArticleListState& s) {
          // Built anew on each call, so the page's own state is not touched.
          auto sub = std::make_shared<ApState>();
          sub->list = s.list;
          sub->itemType = itemType;
          return sub;
      }}) {}

ArticleApAdapter::ArticleApAdapter(std::string itemType, const ArticleItemComponent& item)
    : Adapter({
          .items = {{std::move(itemType), item}},
          .reducer = {{ArticleApAction::action, &fw::clonedState<ApState>}},
      }) {}

}  // namespace articles
