// Loading the board list: a first page (opening, pull-down, board tap, search) replaces the rows,
// a load-more appends the next page of the same board and search text. Only the first page asked
// for last is shown: a board tapped while another board's posts are on their way, or a search
// then, makes that earlier reply go without a word, and a load-more of rows a newer first page
// replaces adds nothing and says nothing.

#include "pages/discuss/main/action.h"
#include "pages/discuss/main/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "pages/discuss/forum.h"

#include <QLoggingCategory>

#include <optional>
#include <string>

Q_LOGGING_CATEGORY(lcDiscussMain, "college.app.discuss.main")

namespace discuss_main {

namespace {

using Listing = kit::Outcome<discuss::DiscussReply>;

// The first pages asked for, of which only the newest is shown.
constexpr const char* kFirstPages = "firstPage";

QCoro::Task<Result> listing(const QString& token, int page, const std::string& board,
                            const std::string& search) {
    return VudoZavServices::discussList(token, page, QString::fromStdString(board),
                                        QString::fromStdString(search));
}

// The posts of a listing that read; none when it has no "posts" or no list in it.
const models::List<discuss::Data>* postsOf(const discuss::DiscussReply& reply) {
    if (!reply.data || !reply.data->posts || !reply.data->posts->data) return nullptr;
    return &reply.data->posts->data;
}

// A listing that cannot be shown: the rows shown stay, and nothing more is loaded.
void unreadable(const fw::EffectContext<DiscussIndexState>& ctx, const char* why) {
    ctx.dispatch(DiscussIndexActionCreator::loadOver());
    ctx.showError(forum::kUnreadable);
    qCWarning(lcDiscussMain).noquote() << "the posts could not be read:" << why;
}

// A first page: its rows replace those shown; without rows nothing more is to be loaded.
// `tapped`: the board a tap chose, which a reload asks for once its posts arrived.
QCoro::Task<> firstPage(fw::EffectContext<DiscussIndexState> ctx, std::string loadingText, std::string board,
                        std::string search, std::optional<int> tapped) {
    const Listing reply = co_await kit::fetchNewest<discuss::DiscussReply>(
        ctx, kFirstPages, std::move(loadingText),
        listing(kit::tokenOf(ctx.state()->userInfo), 1, board, search));
    const std::string_view failed = forum::readFailure(reply);
    if (failed == forum::kUnreadable) {
        unreadable(ctx, "the reply does not read as a listing");
        co_return;
    }
    DiscussRows rows;
    if (failed.empty()) {
        try {
            if (const auto* posts = postsOf(*reply)) rows = forum::rowsOf(*posts, forum::DateForm::day);
        } catch (const models::JsonTypeError& e) {
            unreadable(ctx, e.what());
            co_return;
        }
    } else {
        ctx.showError(failed);
    }
    const bool any = !rows.empty();
    ctx.dispatch(DiscussIndexActionCreator::init({std::move(rows), board, search}));
    if (!any) {
        ctx.dispatch(DiscussIndexActionCreator::loadOver());
    } else if (tapped) {
        ctx.dispatch(DiscussIndexActionCreator::select(*tapped));
    }
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DiscussIndexState> ctx) {
    co_await firstPage(ctx, "网路请求中...", std::to_string(ctx.state()->type), "", std::nullopt);
}

QCoro::Task<> _onSelect(fw::Action action, fw::EffectContext<DiscussIndexState> ctx) {
    const int board = DiscussIndexActionCreator::onSelect.payload(action);
    co_await firstPage(ctx, "加载中...", std::to_string(board), ctx.state()->search, board);
}

QCoro::Task<> _onSearch(fw::Action, fw::EffectContext<DiscussIndexState> ctx) {
    co_await firstPage(ctx, "加载中...", "", ctx.state()->searchController->text(), std::nullopt);
}

// A load-more that fails leaves the rows as they are and lets the user pull again. The list runs one
// load-more at a time; one of rows that a newer first page replaces ends at its reply, so it does
// not hold up the load-more of the new rows.
QCoro::Task<> _onLoad(fw::Action, fw::EffectContext<DiscussIndexState> ctx) {
    const ui::NewestMark rowsShown = ctx.newestMark(kFirstPages);
    // A first page on its way replaces these rows: their next page would belong to none.
    if (rowsShown.newestRuns()) co_return;
    const std::shared_ptr<DiscussIndexState> state = ctx.state();
    const int page = state->page;
    const std::string board = state->listBoard;
    const std::string search = state->search;
    const Listing reply = co_await ctx.whileNewest(
        rowsShown,
        kit::fetch<discuss::DiscussReply>(listing(kit::tokenOf(state->userInfo), page, board, search)));
    const std::string_view failed = forum::readFailure(reply);
    if (!failed.empty()) {
        ctx.dispatch(DiscussIndexActionCreator::loadFailed());
        ctx.showError(failed);
        co_return;
    }
    DiscussRows rows;
    try {
        // A further page must still be a page of posts.
        if (!reply->data || !reply->data->posts) throw models::JsonTypeError("data.posts", "a needed value is empty");
        if (const auto* posts = postsOf(*reply)) rows = forum::rowsOf(*posts, forum::DateForm::day);
    } catch (const models::JsonTypeError& e) {
        ctx.dispatch(DiscussIndexActionCreator::loadFailed());
        ctx.showError(forum::kUnreadable);
        qCWarning(lcDiscussMain).noquote() << "the posts could not be read:" << e.what();
        co_return;
    }
    if (rows.empty()) {
        ctx.dispatch(DiscussIndexActionCreator::loadOver());
    } else {
        ctx.dispatch(DiscussIndexActionCreator::load({page, board, search, std::move(rows)}));
    }
}

fw::EffectTable<DiscussIndexState> buildEffect() {
    return {
        {DiscussIndexAction::action, &fw::noEffect<DiscussIndexState>},
        {fw::Lifecycle::initState, &_onInit},
        {DiscussIndexAction::onRefresh, &_onInit},
        {DiscussIndexAction::onLoad, &_onLoad},
        {DiscussIndexAction::onSelect, &_onSelect},
        {DiscussIndexAction::onSearch, &_onSearch},
    };
}

}  // namespace discuss_main
