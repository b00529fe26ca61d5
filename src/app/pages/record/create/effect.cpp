// Today's record: the book is loaded and turned into the form unless today's record already
// exists; own items are added and deleted at the service, each followed by a fresh load; the
// ticked items are saved as today's record.

#include "pages/record/create/action.h"
#include "pages/record/create/build_list.h"
#include "pages/record/create/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/merit/last_record_day.h"
#include "common/utilites/dialogs.h"
#include "models/business/merit_replies.h"
#include "utils/day_text.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcRecordCreate, "college.app.record.create")

namespace record_create {

namespace {

constexpr const char* kRequestFailed = "数据请求失败了...";
// A book that cannot be read, or not built into the form, would leave an empty form without a word.
constexpr kit::FailureTexts kLoadFailed{.noReply = kRequestFailed,
                                        .refused = kRequestFailed,
                                        .notAnObject = kRequestFailed,
                                        .unreadable = kRequestFailed,
                                        .code = ""};
// A reply that is not a JSON object is no confirmation either.
constexpr kit::FailureTexts kSubmitFailed{.noReply = "請註冊正式賬戶...",
                                          .refused = "請註冊正式賬戶...",
                                          .notAnObject = "提交失败",
                                          .unreadable = "提交失败",
                                          .code = "提交失败"};
constexpr kit::FailureTexts kDeleteFailed{.noReply = "失败了", .refused = "失败了", .notAnObject = "失败了"};

QCoro::Task<> load(fw::EffectContext<RecordCreateState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const std::shared_ptr<RecordCreateState> state = ctx.state();
    const auto reply = co_await ctx.whileOpen(kit::fetch<merit_replies::BookReply>(
        VudoZavServices::getRecordMeritId(kit::tokenOf(state->userInfo), static_cast<int>(state->id))));
    loading.hide();
    if (!reply) {
        ctx.showError(kLoadFailed[reply.failure()]);
        co_return;
    }
    try {
        const my_merit::MyMerit& book = models::need(reply->data, "data");
        // Today's record exists: the form stays as it is.
        if (merit_days::lastRecordDay(book) == todayText()) co_return;
        ctx.dispatch(RecordCreateActionCreator::onInit(_buildList(book)));
    } catch (const std::exception&) {
        qCWarning(lcRecordCreate).noquote() << "the form cannot be built:" << kit::errorText(std::current_exception());
        ctx.showError(kLoadFailed[kit::Failure::unreadable]);
    }
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<RecordCreateState> ctx) {
    co_await load(ctx);
}

QCoro::Task<> _onAdd(fw::Action, fw::EffectContext<RecordCreateState> ctx) {
    const std::shared_ptr<RecordCreateState> state = ctx.state();
    const std::string name = state->itemNameController->text();
    if (name.empty()) {
        ctx.showError("请输入功课名称");
        co_return;
    }
    const fw::InFlight running = ctx.inFlight("add");
    if (!running) co_return;
    ui::LoadingScope loading = ctx.showLoading("提交中...");
    VudoZavServices::Json body = {{"merit", state->id}, {"item", name}};
    const auto saved = co_await ctx.whileOpen(kit::fetch<kit::Body>(
        VudoZavServices::meritItemSave(kit::tokenOf(state->userInfo), std::move(body)), kit::Code::must200));
    loading.hide();
    if (!saved) {
        ctx.showError(kSubmitFailed[saved.failure()]);
        co_return;
    }
    ctx.context().overlay().showInfo("提交成功");
    if (const DialogClose close = std::exchange(ctx.state()->itemDialog->close, {})) close("");
    co_await load(ctx);
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<RecordCreateState> ctx) {
    const std::shared_ptr<RecordCreateState> state = ctx.state();
    if (!state->groups) co_return;
    const fw::InFlight running = ctx.inFlight("submit");
    if (!running) co_return;
    ui::LoadingScope loading = ctx.showLoading("提交中...");
    VudoZavServices::Json body = {{"check_item", tickedIds(*state->groups)}, {"merit", state->id}};
    const auto saved = co_await ctx.whileOpen(kit::fetch<kit::Body>(
        VudoZavServices::meritSave(kit::tokenOf(state->userInfo), std::move(body)), kit::Code::must200));
    loading.hide();
    if (!saved) {
        ctx.showError(kSubmitFailed[saved.failure()]);
        co_return;
    }
    ctx.context().overlay().showInfo("提交成功");
    ctx.context().navigator().pop();
}

QCoro::Task<> _onDeleteItem(fw::Action action, fw::EffectContext<RecordCreateState> ctx) {
    const OwnItemRef row = RecordCreateActionCreator::onDeleteItem.payload(action);
    const std::string answer = co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要删除吗？"));
    if (answer != "yes") co_return;
    ui::LoadingScope loading = ctx.showLoading("删除中...");
    const std::shared_ptr<RecordCreateState> state = ctx.state();
    const auto deleted = co_await ctx.whileOpen(kit::fetch<kit::Body>(
        VudoZavServices::meritItemDelete(kit::tokenOf(state->userInfo), static_cast<int>(row.id))));
    loading.hide();
    if (!deleted) {
        ctx.showError(kDeleteFailed[deleted.failure()]);
        co_return;
    }
    co_await load(ctx);
}

fw::EffectTable<RecordCreateState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {RecordCreateActionCreator::onSubmit, &_onDone},
        {RecordCreateActionCreator::onAdd, &_onAdd},
        {RecordCreateActionCreator::onDeleteItem, &_onDeleteItem},
    };
}

}  // namespace record_create
