#pragma once

// "fine_index_page": the articles of the first blog site (the shared design is pages/articles).

#include "pages/articles/action.h"
#include "pages/articles/page.h"

using FineIndexState = articles::ArticleListState;
using FineIndexAction = articles::ArticleAction;
using FineIndexActionCreator = articles::ArticleActionCreator;
using FineApState = articles::ApState;
using FineApAction = articles::ArticleApAction;
using FineItemState = articles::ItemState;
using FineItemAction = articles::ArticleItemAction;

class FineItemComponent : public articles::ArticleItemComponent {
  public:
    FineItemComponent() : ArticleItemComponent("FineItemComponent") {}
};

class FineConnector : public articles::ArticleConnector {
  public:
    FineConnector() : ArticleConnector("fineItem") {}
};

class FineApAdapter : public articles::ArticleApAdapter {
  public:
    FineApAdapter() : ArticleApAdapter("fineItem", FineItemComponent()) {}
};

class FineIndexPage : public fw::Page<FineIndexState> {
  public:
    FineIndexPage() : Page(articles::pageConfig(articles::fineSite(), FineConnector(), FineApAdapter())) {}
};
