#pragma once

// "fine_index_page": the articles of the first blog site. The page is the shared design of
// pages/articles over articles::fineSite(), which names its rows "fineItem" and their component
// FineItemComponent; its state, actions and rows are those of pages/articles.

#include "pages/articles/page.h"

using FineIndexState = articles::ArticleListState;

class FineIndexPage : public fw::Page<FineIndexState> {
  public:
    FineIndexPage() : Page(articles::pageConfig(articles::fineSite())) {}
};
