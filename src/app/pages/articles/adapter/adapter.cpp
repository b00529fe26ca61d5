#include "pages/articles/adapter/adapter.h"

namespace articles {

namespace {
std::shared_ptr<ApState> _onAction(const std::shared_ptr<ApState>& state, const fw::Action&) {
    return state->clone();
}
}  // namespace

ArticleConnector::ArticleConnector(std::string itemType)
    : Connector({.computed = [itemType = std::move(itemType)](const ArticleListState& s) {
          auto sub = std::make_shared<ApState>();
          sub->list = s.list;
          sub->itemType = itemType;
          return sub;
      }}) {}

ArticleApAdapter::ArticleApAdapter(std::string itemType, const ArticleItemComponent& item)
    : Adapter({
          .items = {{std::move(itemType), item}},
          .reducer = {{ArticleApAction::action, &_onAction}},
      }) {}

}  // namespace articles
