/*
 * Describes the two blogs as Site values and assembles a page from either one. Both share the same
 * state, reducer, effect and view code; only the title, blog root and type names differ.
 * pageConfig passes the site to the effect and the view, and its item type to both connector and
 * adapter, which have to agree on it.
 */
#include "pages/articles/page.h"

#include "platform/settings/settings.h"

namespace articles {

const Site& fineSite() {
    // The root is a function, so the setting is read when a request is built, not when this static
    // is first created.
    static const Site site{.title = "法音宣流",
                           .root = [] { return platform::settings().fineBlogRoot; },
                           .pageType = "FineIndexPage",
                           .itemType = "fineItem",
                           .itemComponent = "FineItemComponent"};
    return site;
}

const Site& cultureSite() {
    static const Site site{.title = "儒释道文化",
                           .root = [] { return platform::settings().cultureBlogRoot; },
                           .pageType = "CulturePage",
                           .itemType = "cultureItem",
                           .itemComponent = "CultureItemComponent"};
    return site;
}

// Starts from the default state; the page's arguments are ignored.
std::shared_ptr<ArticleListState> initState(const ui::Args&) {
    return std::make_shared<ArticleListState>();
}

fw::PageConfig<ArticleListState> pageConfig(const Site& site) {
    const ArticleConnector connector(site.itemType);
    const ArticleApAdapter adapter(site.itemType, ArticleItemComponent(site.itemComponent));
    return {
        .initState = &initState,
        .effect = buildEffect(site),
        .reducer = buildReducer(),
        .view = buildView(site),
        .dependencies = {.adapter = fw::connect(connector, adapter)},
        .typeName = site.pageType,
    };
}

}  // namespace articles
