#pragma once

// The shared design of the two article lists: a blog's posts as cards that refresh on a pull past
// the top, load the next page on a pull past the end, and open in the browser on a tap.

#include "framework/page.h"
#include "pages/articles/adapter/adapter.h"
#include "pages/articles/site.h"
#include "pages/articles/state.h"

namespace articles {

fw::PageConfig<ArticleListState> pageConfig(const Site& site, const ArticleConnector& connector,
                                            const ArticleApAdapter& adapter);

fw::ViewFn<ArticleListState> buildView(const Site& site);
fw::ReducerTable<ArticleListState> buildReducer();
fw::EffectTable<ArticleListState> buildEffect(const Site& site);

}  // namespace articles
