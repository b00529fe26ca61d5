// Loading a blog's posts: a page of posts, then the pictures of that page all at once. A picture
// that cannot be had leaves the placeholder in its row; only the posts themselves decide whether a
// page can be shown.

#include "pages/articles/action.h"
#include "pages/articles/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load_failures.h"

#include <QLoggingCategory>

#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(lcArticles, "college.app.articles")

namespace articles {

namespace {

constexpr const char* kLoading = "加载中...";
constexpr const kit::FailureTexts& kListFailed = kit::kServiceLoadFailed;
// What a blog answers when asked for a page past its last one.
constexpr const char* kNoSuchPage = "rest_post_invalid_page_number";

QCoro::Task<kit::Outcome<PostList>> postsPage(const Site& site, std::int64_t page) {
    return kit::fetch<PostList>(
        VudoZavServices::fineBlogList(site.root(), kPageSize, static_cast<int>(page)));
}

bool pastTheLastPage(const kit::Outcome<PostList>& list) {
    const Json& error = list.result().error;
    return !list && error.is_object() && error.value("code", "") == kNoSuchPage;
}

// The rows with their pictures: one media request per row, all in flight together.
QCoro::Task<Rows> withTheirPictures(Site site, Rows rows) {
    std::vector<QCoro::Task<kit::Outcome<MediaReply>>> requests;
    requests.reserve(rows.size());
    for (const auto& row : rows)
        requests.push_back(kit::fetch<MediaReply>(
            VudoZavServices::fineBlogImage(site.root(), static_cast<int>(row->featuredMedia))));
    std::vector<MediaItem> media;
    for (auto& request : requests) {
        const kit::Outcome<MediaReply> item = co_await std::move(request);
        const Result& result = item.result();
        qCInfo(lcArticles).noquote() << "media"
                                     << QString::fromStdString((result.success ? result.data : result.error).dump());
        if (item && item->data) media.push_back(*item->data);
    }
    co_return withPictures(rows, picturesOf(media));
}

void printUnreadable() {
    qCWarning(lcArticles).noquote() << "the posts could not be read:"
                                    << kit::errorText(std::current_exception());
}

}  // namespace

// The first page of posts, at opening and on every pull past the top.
QCoro::Task<> _onInit(Site site, fw::Action, fw::EffectContext<ArticleListState> ctx) {
    ui::LoadingScope loading = ctx.showLoading(kLoading);
    try {
        const kit::Outcome<PostList> list = co_await ctx.whileOpen(postsPage(site, 1));
        if (!list) {
            loading.hide();
            ctx.showError(kListFailed[list.failure()]);
        } else if (!holdsPosts(*list)) {
            loading.hide();
        } else {
            Rows rows = rowsOf(*list);
            rows = co_await ctx.whileOpen(withTheirPictures(site, std::move(rows)));
            loading.hide();
            ctx.dispatch(ArticleActionCreator::onInit(std::move(rows)));
        }
    } catch (const models::JsonTypeError&) {
        loading.hide();
        ctx.showError(kit::kUnreadable);
        printUnreadable();
    }
    ctx.dispatch(ArticleActionCreator::freshOver());
}

// The page after the last one shown, on a pull past the end.
QCoro::Task<> _onLoadPage(Site site, fw::Action, fw::EffectContext<ArticleListState> ctx) {
    const std::int64_t page = ctx.state()->page + 1;
    try {
        const kit::Outcome<PostList> list = co_await ctx.whileOpen(postsPage(site, page));
        if (pastTheLastPage(list) || (list && !holdsPosts(*list))) {
            // The blog has no more.
            ctx.dispatch(ArticleActionCreator::loadPage({page, {}}));
        } else if (!list) {
            ctx.dispatch(ArticleActionCreator::loadOver());
            ctx.showError(kListFailed[list.failure()]);
        } else {
            Rows rows = rowsOf(*list);
            rows = co_await ctx.whileOpen(withTheirPictures(site, std::move(rows)));
            ctx.dispatch(ArticleActionCreator::loadPage({page, std::move(rows)}));
        }
    } catch (const models::JsonTypeError&) {
        ctx.dispatch(ArticleActionCreator::loadOver());
        ctx.showError(kit::kUnreadable);
        printUnreadable();
    }
}

fw::EffectTable<ArticleListState> buildEffect(const Site& site) {
    auto onInit = [site](fw::Action a, fw::EffectContext<ArticleListState> c) { return _onInit(site, a, c); };
    return {
        {ArticleAction::action, &fw::noEffect<ArticleListState>},
        {fw::Lifecycle::initState, onInit},
        {kRefresh, onInit},
        {ArticleActionCreator::onLoadPage,
         [site](fw::Action a, fw::EffectContext<ArticleListState> c) { return _onLoadPage(site, a, c); }},
    };
}

}  // namespace articles
