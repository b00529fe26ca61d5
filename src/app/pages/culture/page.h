#pragma once

// "culture_index_page": the articles of the second blog site (the shared design is pages/articles).

#include "pages/articles/action.h"
#include "pages/articles/page.h"

using CultureState = articles::ArticleListState;
using CultureAction = articles::ArticleAction;
using CultureActionCreator = articles::ArticleActionCreator;
using CultureApState = articles::ApState;
using CultureApAction = articles::ArticleApAction;
using CultureItemState = articles::ItemState;
using CultureItemAction = articles::ArticleItemAction;

class CultureItemComponent : public articles::ArticleItemComponent {
  public:
    CultureItemComponent() : ArticleItemComponent("CultureItemComponent") {}
};

class CultureConnector : public articles::ArticleConnector {
  public:
    CultureConnector() : ArticleConnector("cultureItem") {}
};

class CultureApAdapter : public articles::ArticleApAdapter {
  public:
    CultureApAdapter() : ArticleApAdapter("cultureItem", CultureItemComponent()) {}
};

class CulturePage : public fw::Page<CultureState> {
  public:
    CulturePage()
        : Page(articles::pageConfig(articles::cultureSite(), CultureConnector(), CultureApAdapter())) {}
};
