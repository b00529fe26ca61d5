#include "pages/message/adapter/adapter.h"

#include "pages/message/item/component.h"

namespace {
std::shared_ptr<NewsState> _onAction(const std::shared_ptr<NewsState>& state, const fw::Action&) {
    return state->clone();
}
}  // namespace

NewsConnector::NewsConnector()
    : Connector({.get = [](const MessageState& s) {
          auto sub = std::make_shared<NewsState>();
          sub->newsList = s.newsList;
          return sub;
      }}) {}

NewsAdapter::NewsAdapter()
    : Adapter({
          .items = {{"newsItem", NewsItemComponent()}},
          .reducer = {{NewsAction::action, &_onAction}},
      }) {}
