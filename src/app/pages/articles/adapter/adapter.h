#pragma once

#include "framework/component.h"
#include "pages/articles/item/component.h"
#include "pages/articles/state.h"

#include <string>

namespace articles {

enum class ArticleApAction { action };

// Hands the page's rows to the adapter; nothing flows back.
class ArticleConnector : public fw::Connector<ArticleListState, ApState> {
  public:
    explicit ArticleConnector(std::string itemType);
};

// Every row, of the one item type, is a post card.
class ArticleApAdapter : public fw::Adapter<ApState> {
  public:
    ArticleApAdapter(std::string itemType, const ArticleItemComponent& item);
};

}  // namespace articles
