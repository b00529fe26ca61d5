#pragma once

// The shared design of the two article lists: a blog's posts as cards that refresh on a pull past
// the top, load the next page on a pull past the end, and open in the browser on a tap.

#include "framework/page.h"
#include "pages/articles/adapter/adapter.h"
#include "pages/articles/site.h"
#include "pages/articles/state.h"

namespace articles {

// The page of `site`: its rows all of the site's item type, each shown by the one post card.
fw::PageConfig<ArticleListState> pageConfig(const Site& site);

fw::ViewFn<ArticleListState> buildView(const Site& site);
fw::ReducerTable<ArticleListState> buildReducer();
fw::EffectTable<ArticleListState> buildEffect(const Site& site);

}  // namespace articles
