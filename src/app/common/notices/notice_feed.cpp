/*
 * Turns notice replies into the rows that the messages pane displays. A reload fetches under the
 * shell's shared request name, sorts out the failures and passes a readable reply to rowsOf, while
 * errorList supplies a single message row instead. The pane state receives the feed's own list and
 * type toggle.
 */
#include "common/notices/notice_feed.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "ui/core/pending.h"

namespace notice_feed {

namespace {

// A failed reload shows the error overlay; a list of the wrong shape shows nothing.
constexpr kit::FailureTexts kReloadFailed{.noReply = kFailed, .refused = kFailed, .notAnObject = kFailed};

std::shared_ptr<NewsItemState> rowOf(const notices::Notice& notice) {
    auto row = std::make_shared<NewsItemState>();
    row->type = static_cast<int>(notice.type.value_or(0));
    row->title = notice.title.value_or("");
    row->content = notice.content.value_or("");
    row->id = static_cast<int>(notice.id.value_or(0));
    row->watched = static_cast<int>(notice.watched.value_or(0));
    row->createdAt = notice.createdAt.value_or("");
    return row;
}

}  // namespace

std::shared_ptr<NewsList> rowsOf(const notices::NoticeList& reply, Print print) {
    auto list = std::make_shared<NewsList>();
    for (const auto& notice : reply.notices()) {
        // A null notice becomes a blank row (type 0, id 0, empty texts) and is not skipped, so the
        // rows match the reply one for one.
        const notices::Notice item = notice.value_or(notices::Notice{});
        if (print == Print::eachNotice) kit::printLine(item.toJson().dump());
        list->push_back(rowOf(item));
    }
    return list;
}

std::shared_ptr<NewsList> errorList() {
    auto row = std::make_shared<NewsItemState>();
    row->type = 1;
    row->title = kFailed;
    return std::make_shared<NewsList>(NewsList{row});
}

std::shared_ptr<MessageState> messagesPane(const NoticeFeed& feed) {
    auto pane = std::make_shared<MessageState>();
    pane->newsList = feed.newsList;
    pane->typeSelection = feed.noticeType;
    return pane;
}

QCoro::Task<std::optional<std::shared_ptr<NewsList>>> reload(fw::EffectContextBase ctx, QString token,
                                                             int type) {
    // A newer request under kRequests ends the effect at this co_await, so an overtaken reply
    // shows neither its message nor its rows.
    const auto news = co_await kit::fetchNewest<notices::NoticeList>(
        ctx, kRequests, "加载中...", VudoZavServices::newsList(std::move(token), type, 20));
    // Must come before the `!news` test, which is true for an unreadable reply too and would
    // answer with an empty list in place of none.
    if (news.failed(kit::Failure::unreadable)) co_return std::nullopt;
    if (!news) {
        ctx.showError(kReloadFailed[news.failure()]);
        co_return std::make_shared<NewsList>();
    }
    co_return rowsOf(*news, Print::no);
}

}  // namespace notice_feed
