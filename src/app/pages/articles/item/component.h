#pragma once

#include "framework/component.h"
#include "pages/articles/posts.h"

#include <string>

namespace articles {

enum class ArticleItemAction { action };

// One post as a card: its title over its date, its picture beside them; a tap opens the post in
// the browser.
class ArticleItemComponent : public fw::Component<ItemState> {
  public:
    explicit ArticleItemComponent(std::string typeName);
};

}  // namespace articles
