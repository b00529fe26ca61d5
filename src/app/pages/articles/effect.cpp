// Loading a blog's posts: a page of posts, then the pictures of that page all at once. A picture
// that cannot be had leaves the placeholder in its row; only the posts themselves decide whether a
// page can be shown.

#include "pages/articles/action.h"
#include "pages/articles/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/data_io/service_errors.h"

#include <exception>
#include <iostream>
#include <vector>

namespace articles {

namespace {

constexpr const char* kLoading = "加载中...";
constexpr const char* kNetworkFailed = "网路或数据服务器异常";
constexpr const char* kUnreadable = "数据解析异常";
// What a blog answers when asked for a page past its last one.
constexpr const char* kNoSuchPage = "rest_post_invalid_page_number";

// The posts of a list reply; null when the reply holds none.
const Json& postsOf(const Result& result) {
    static const Json none;
    if (!result.data.is_object() || !result.data.contains("data")) return none;
    return result.data["data"];
}

bool holdsPosts(const Json& body) {
    return !body.is_null() && !(body.is_array() && body.empty());
}

// The rows with their pictures: one media request per row, all in flight together.
QCoro::Task<Rows> withTheirPictures(Site site, Rows rows) {
    std::vector<QCoro::Task<Result>> requests;
    requests.reserve(rows.size());
    for (const auto& row : rows)
        requests.push_back(VudoZavServices::fineBlogImage(site.root(), static_cast<int>(row->featuredMedia)));
    std::vector<Json> media;
    for (auto& request : requests) {
        const Result result = co_await std::move(request);
        std::cout << "media " << (result.success ? result.data.dump() : result.error.dump()) << std::endl;
        if (result.success) media.push_back(result.data.value("data", Json()));
    }
    co_return withPictures(rows, picturesOf(media));
}

void printException(std::exception_ptr error) {
    printCaught(exceptionText(error));
}

}  // namespace

// The first page of posts, at opening and on every pull past the top.
QCoro::Task<> _onInit(Site site, fw::Action, fw::EffectContext<ArticleListState> ctx) {
    if (!ctx.hasContext()) co_return;
    ui::Overlay& overlay = ctx.context().overlay();
    overlay.showLoading(kLoading);
    std::exception_ptr failure;
    try {
        const Result list = co_await VudoZavServices::fineBlogList(site.root(), kPageSize, 1);
        if (!ctx.alive()) {
            overlay.dismiss();
            co_return;
        }
        if (!list.success) {
            overlay.showError(kNetworkFailed);
        } else if (!holdsPosts(postsOf(list))) {
            overlay.dismiss();
        } else {
            Rows rows = rowsOf(postsOf(list));
            rows = co_await withTheirPictures(site, std::move(rows));
            overlay.dismiss();
            if (!ctx.alive()) co_return;
            ctx.dispatch(ArticleActionCreator::onInit(std::move(rows)));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        overlay.showError(kUnreadable);
        printException(failure);
    }
    if (ctx.alive()) ctx.dispatch(ArticleActionCreator::freshOver());
}

// The page after the last one shown, on a pull past the end.
QCoro::Task<> _onLoadPage(Site site, fw::Action, fw::EffectContext<ArticleListState> ctx) {
    if (!ctx.hasContext()) co_return;
    ui::Overlay& overlay = ctx.context().overlay();
    const std::int64_t page = ctx.state()->page + 1;
    std::exception_ptr failure;
    try {
        const Result list =
            co_await VudoZavServices::fineBlogList(site.root(), kPageSize, static_cast<int>(page));
        if (!ctx.alive()) co_return;
        if (!list.success && list.error.value("code", "") == kNoSuchPage) {
            // Past the last page: the blog has no more.
            ctx.dispatch(ArticleActionCreator::loadPage({page, {}}));
        } else if (!list.success) {
            ctx.dispatch(ArticleActionCreator::loadOver());
            overlay.showError(kNetworkFailed);
        } else if (!holdsPosts(postsOf(list))) {
            ctx.dispatch(ArticleActionCreator::loadPage({page, {}}));
        } else {
            Rows rows = rowsOf(postsOf(list));
            rows = co_await withTheirPictures(site, std::move(rows));
            if (!ctx.alive()) co_return;
            ctx.dispatch(ArticleActionCreator::loadPage({page, std::move(rows)}));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && ctx.alive()) {
        ctx.dispatch(ArticleActionCreator::loadOver());
        overlay.showError(kUnreadable);
        printException(failure);
    }
}

fw::EffectTable<ArticleListState> buildEffect(const Site& site) {
    return {
        {ArticleAction::action,
         [](fw::Action, fw::EffectContext<ArticleListState>) -> QCoro::Task<> { co_return; }},
        {fw::Lifecycle::initState,
         [site](fw::Action a, fw::EffectContext<ArticleListState> c) { return _onInit(site, a, c); }},
        {ArticleAction::refresh,
         [site](fw::Action a, fw::EffectContext<ArticleListState> c) { return _onInit(site, a, c); }},
        {ArticleAction::onLoadPage,
         [site](fw::Action a, fw::EffectContext<ArticleListState> c) { return _onLoadPage(site, a, c); }},
    };
}

}  // namespace articles
