// The merit record's home: one request for the books and the document links; one per tapped book
// for its latest record, which tells whether today's record is still to be made.

#include "pages/record/index/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/merit/last_record_day.h"
#include "models/business/merit_replies.h"
#include "pages/record/record_calls.h"

#include <QLoggingCategory>

#include <exception>

// Catches replies that arrive but lack a needed part, for both the book list and a tapped book.
Q_LOGGING_CATEGORY(lcRecordIndex, "college.app.record.index")

namespace record_index {

namespace {

// Shared by the list request and the request for a tapped book, so both report failures alike.
constexpr kit::FailureTexts kFailed = kit::silentlyUnreadable(kit::kServiceFailed);

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RecordIndexState> ctx) {
    const auto reply = co_await kit::load<merit_replies::BookListReply>(
        ctx, "加载中...", VudoZavServices::recordList(kit::tokenOf(ctx.state()->userInfo)), kFailed);
    if (!reply) co_return;
    // Both links are checked before the first dispatch, so a reply missing either one shows no
    // books and keeps the starting links. A link without a title is accepted with an empty one.
    // The addresses are fixed paths; only the titles come from the reply.
    try {
        const merit_simple::MeritSimple& list = models::need(reply->data, "data");
        const merit_simple::Links& links = models::need(list.links, "data.links");
        const std::vector<RuleLink> menu = {
            {models::need(links.meritRule, "data.links.merit_rule").title.value_or(""), "/auth/merit_rule"},
            {models::need(links.meritExplanation, "data.links.merit_explanation").title.value_or(""),
             "/auth/merit_explanation"},
        };
        ctx.dispatch(RecordIndexActionCreator::onInit(kit::listOf(list.merits)));
        ctx.dispatch(RecordIndexActionCreator::onInitLink(menu));
    } catch (const std::exception&) {
        qCWarning(lcRecordIndex).noquote() << "the book list cannot be shown:"
                                           << kit::errorText(std::current_exception());
    }
}

// Nothing is stored in the state: the reply serves only to work out the arguments of the next
// page. If it fails or can't be read, no page opens.
QCoro::Task<> _onClick(fw::Action action, fw::EffectContext<RecordIndexState> ctx) {
    const std::int64_t bookId = RecordIndexActionCreator::onClick.payload(action);
    const auto reply =
        co_await record_calls::loadBook(ctx, kit::tokenOf(ctx.state()->userInfo), bookId, kFailed);
    if (!reply) co_return;
    try {
        const my_merit::MyMerit& book = models::need(reply->data, "data");
        // "complete" is 0 when the latest record is from today and 1 otherwise, so a book already
        // recorded today opens with 0.
        const ui::Args args{{"id", bookId}, {"complete", merit_days::recordedToday(book) ? 0 : 1}};
        // The result is dropped on purpose: this page doesn't wait for the opened one.
        [[maybe_unused]] auto opened = ctx.open("record_create_page", args);
    } catch (const std::exception&) {
        qCWarning(lcRecordIndex).noquote() << "the book cannot be opened:" << kit::errorText(std::current_exception());
    }
}

}  // namespace record_index
