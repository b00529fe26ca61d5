/*
 * Builds the article list's screen for one site: an app bar over a refreshable list whose rows
 * come from the adapter through the view service. Pulls only dispatch actions; the reducer later
 * ends them on the controllers, which the state's clones share.
 */
#include "pages/articles/action.h"
#include "pages/articles/page.h"

#include "ui/core/ui.h"

namespace articles {

namespace {

// Has no text for failure because the reducer ends each refresh as succeeded.
const ui::IndicatorTexts kHeader{
    .pulling = "正在网络读取中...",
    .ready = "完成",
    .running = "正在网络读取中...",
    .succeeded = "加载完成",
};

// The blog has nothing after the last row: said as a load that completed.
const ui::IndicatorTexts kFooter{
    .pulling = "正在网络读取中...",
    .ready = "加载完成.",
    .running = "加载中...",
    .succeeded = "加载完成",
    .failed = "加载失败了",
    .noMore = "加载完成",
};

}  // namespace

fw::ViewFn<ArticleListState> buildView(const Site& site) {
    // The title is captured by value, so the returned function does not depend on the lifetime of
    // `site`.
    return [title = site.title](const ArticleListState& state, const fw::Dispatch& dispatch,
                                fw::ViewService& service) {
        return ui::Scaffold({
            .appBar = ui::AppBar({.title = ui::Text(title)}),
            .body = ui::RefreshList({
                .key = "articles",
                .count = service.itemCount(),
                .builder = service.itemBuilder(),
                .controller = state.refreshController,
                .scrollController = state.scrollController,
                .headerTexts = kHeader,
                .footerTexts = kFooter,
                .info = "上次更新:" + state.updateTime,
                .onRefresh = [dispatch] { dispatch(kRefresh()); },
                .onLoad = [dispatch] { dispatch(ArticleActionCreator::onLoadPage()); },
            }),
        });
    };
}

}  // namespace articles
