#pragma once

// "culture_index_page": the articles of the second blog site. The page is the shared design of
// pages/articles over articles::cultureSite(), which names its rows "cultureItem" and their
// component CultureItemComponent; its state, actions and rows are those of pages/articles.

#include "pages/articles/page.h"

using CultureState = articles::ArticleListState;

class CulturePage : public fw::Page<CultureState> {
  public:
    CulturePage() : Page(articles::pageConfig(articles::cultureSite())) {}
};
