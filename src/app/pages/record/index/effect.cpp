// The merit record's home: one request for the books and the document links; one per tapped book
// for its latest record, which tells whether today's record is still to be made.

#include "pages/record/index/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/merit/last_record_day.h"
#include "models/business/merit_replies.h"
#include "utils/day_text.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcRecordIndex, "college.app.record.index")

namespace record_index {

namespace {

constexpr kit::FailureTexts kFailed{.noReply = "网路或数据服务器异常",
                                    .refused = "网路或数据服务器异常",
                                    .notAnObject = "网路或数据服务器异常",
                                    .unreadable = "",
                                    .code = ""};

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RecordIndexState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const auto reply = co_await ctx.whileOpen(
        kit::fetch<merit_replies::BookListReply>(VudoZavServices::recordList(kit::tokenOf(ctx.state()->userInfo))));
    loading.hide();
    if (!reply) {
        ctx.showError(kFailed[reply.failure()]);
        co_return;
    }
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

QCoro::Task<> _onClick(fw::Action action, fw::EffectContext<RecordIndexState> ctx) {
    const std::int64_t bookId = RecordIndexActionCreator::onClick.payload(action);
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const auto reply = co_await ctx.whileOpen(kit::fetch<merit_replies::BookReply>(
        VudoZavServices::getRecordMeritId(kit::tokenOf(ctx.state()->userInfo), static_cast<int>(bookId))));
    loading.hide();
    if (!reply) {
        ctx.showError(kFailed[reply.failure()]);
        co_return;
    }
    try {
        const my_merit::MyMerit& book = models::need(reply->data, "data");
        const ui::Args args{{"id", bookId}, {"complete", merit_days::lastRecordDay(book) == todayText() ? 0 : 1}};
        [[maybe_unused]] auto opened = ctx.open("record_create_page", args);
    } catch (const std::exception&) {
        qCWarning(lcRecordIndex).noquote() << "the book cannot be opened:" << kit::errorText(std::current_exception());
    }
}

}  // namespace record_index
