#pragma once

#include "framework/action.h"
#include "pages/articles/posts.h"

#include <cstdint>

namespace articles {

enum class ArticleAction { action, refresh, init, onLoadPage, loadPage, loadOver, freshOver };

// The rows of one further page, with the number of the page they are.
struct LoadedPage {
    std::int64_t page = 0;
    Rows rows;
};

class ArticleActionCreator {
  public:
    static constexpr fw::ActionOf<ArticleAction::init, Rows> onInit{};
    static constexpr fw::ActionOf<ArticleAction::onLoadPage> onLoadPage{};
    static constexpr fw::ActionOf<ArticleAction::loadPage, LoadedPage> loadPage{};
    static constexpr fw::ActionOf<ArticleAction::loadOver> loadOver{};
    static constexpr fw::ActionOf<ArticleAction::freshOver> freshOver{};
};

// The list's pull past the top: a constant action, without a creator.
inline constexpr fw::ActionOf<ArticleAction::refresh> kRefresh{};

}  // namespace articles
