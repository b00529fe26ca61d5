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
    static fw::Action onInit(Rows rows) { return fw::Action(ArticleAction::init, std::move(rows)); }
    static fw::Action onLoadPage() { return fw::Action(ArticleAction::onLoadPage); }
    static fw::Action loadPage(LoadedPage page) {
        return fw::Action(ArticleAction::loadPage, std::move(page));
    }
    static fw::Action loadOver() { return fw::Action(ArticleAction::loadOver); }
    static fw::Action freshOver() { return fw::Action(ArticleAction::freshOver); }
};

}  // namespace articles
