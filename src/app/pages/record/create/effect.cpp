// Today's record: the book is loaded and turned into the form unless today's record already
// exists; own items are added and deleted at the service, each followed by a fresh load; the
// ticked items are saved as today's record.

#include "pages/record/create/action.h"
#include "pages/record/create/build_list.h"
#include "pages/record/create/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/merit/last_record_day.h"
#include "common/utilites/dialogs.h"
#include "models/business/merit_replies.h"
#include "pages/record/record_calls.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcRecordCreate, "college.app.record.create")

namespace record_create {

namespace {

// A book that cannot be read, or not built into the form, would leave an empty form without a word.
constexpr kit::FailureTexts kFormLoadFailed =
    record_calls::kLoadFailed.with(kit::Failure::unreadable, record_calls::kRequestFailed);
// A reply that is not a JSON object is no confirmation either.
constexpr kit::FailureTexts kSubmitFailed = record_calls::saveFailures("請註冊正式賬戶...");
constexpr kit::FailureTexts kDeleteFailed = kit::silentlyUnreadable("失败了");

QCoro::Task<> load(fw::EffectContext<RecordCreateState> ctx) {
    const std::shared_ptr<RecordCreateState> state = ctx.state();
    const auto reply =
        co_await record_calls::loadBook(ctx, kit::tokenOf(state->userInfo), state->id, kFormLoadFailed);
    if (!reply) co_return;
    try {
        const my_merit::MyMerit& book = models::need(reply->data, "data");
        // Today's record exists: the form stays as it is.
        if (merit_days::recordedToday(book)) co_return;
        ctx.dispatch(RecordCreateActionCreator::onInit(_buildList(book)));
    } catch (const std::exception&) {
        qCWarning(lcRecordCreate).noquote() << "the form cannot be built:" << kit::errorText(std::current_exception());
        ctx.showError(kFormLoadFailed[kit::Failure::unreadable]);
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
    VudoZavServices::Json body = {{"merit", state->id}, {"item", name}};
    if (!co_await record_calls::save(
            ctx, VudoZavServices::meritItemSave(kit::tokenOf(state->userInfo), std::move(body)),
            kSubmitFailed))
        co_return;
    if (const DialogClose close = std::exchange(ctx.state()->itemDialog->close, {})) close("");
    // The form is loaded again once the message has been seen: the load's busy text would take
    // its place at once.
    co_await kit::showInfoUntilShown(ctx, record_calls::kSaved);
    co_await load(ctx);
}

QCoro::Task<> _onDone(fw::Action, fw::EffectContext<RecordCreateState> ctx) {
    const std::shared_ptr<RecordCreateState> state = ctx.state();
    if (!state->groups) co_return;
    const fw::InFlight running = ctx.inFlight("submit");
    if (!running) co_return;
    VudoZavServices::Json body = {{"check_item", tickedIds(*state->groups)}, {"merit", state->id}};
    const bool saved = co_await record_calls::save(
        ctx, VudoZavServices::meritSave(kit::tokenOf(state->userInfo), std::move(body)), kSubmitFailed);
    if (saved) co_await kit::closeWhenShown(ctx, record_calls::kSaved);
}

QCoro::Task<> _onDeleteItem(fw::Action action, fw::EffectContext<RecordCreateState> ctx) {
    const OwnItemRef row = RecordCreateActionCreator::onDeleteItem.payload(action);
    const std::string answer = co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要删除吗？"));
    if (answer != "yes") co_return;
    const auto deleted = co_await kit::load<kit::Body>(
        ctx, "删除中...",
        VudoZavServices::meritItemDelete(kit::tokenOf(ctx.state()->userInfo), static_cast<int>(row.id)),
        kDeleteFailed);
    if (deleted) co_await load(ctx);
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
