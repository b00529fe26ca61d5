/*
 * Runs the page's two asynchronous jobs: fetching the unit when the state is initialised and
 * sending the report when the button is pressed. The fetch passes its result on as an onInit
 * action, and the reducer then creates the controller from which the submit job later reads the
 * text. Submitting follows a fixed order: take the in-flight mark, read and convert the document,
 * send it, then close the page with a result. Each failure on that way shows an error and leaves
 * the page open.
 */
#include "pages/report/create/action.h"
#include "pages/report/create/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/editor/editor_texts.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "pages/report/unit_fetch.h"
#include "platform/richtext/content_text.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportCreate, "college.app.report.create")

namespace report_create {

namespace {

constexpr const char* kSubmitFailed = "請註冊正式賬戶...";

// A hand-in counts only when the service says so in the body's "code".
constexpr kit::FailureTexts kSubmitTexts{.noReply = kSubmitFailed,
                                         .refused = kSubmitFailed,
                                         .notAnObject = kSubmitFailed,
                                         .unreadable = kSubmitFailed,
                                         .code = kSubmitFailed};

}  // namespace

// Without the unit the editor stays hidden.
QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ReportCreateState> ctx) {
    const std::shared_ptr<ReportCreateState> state = ctx.state();
    const auto unit =
        co_await report::fetchUnit(ctx, kit::tokenOf(state->userInfo), state->id, lcReportCreate());
    // A failed fetch dispatches nothing, so editorReady stays false and _onSubmit keeps refusing.
    // A fetched unit without a stored report still dispatches, with an empty optional.
    if (unit) ctx.dispatch(ReportCreateActionCreator::onInit(unit->studentcurricula));
}

QCoro::Task<> _onSubmit(fw::Action, fw::EffectContext<ReportCreateState> ctx) {
    // Held in a local until the coroutine ends, so the mark covers the request and also the wait
    // for the closing message.
    const fw::InFlight running = ctx.inFlight("submit");
    if (!running) co_return;
    const std::shared_ptr<ReportCreateState> state = ctx.state();
    // The submit button is on screen before the unit has arrived, so a press can come when there
    // is no controller to read.
    if (!state->editorReady || !state->controller) co_return;

    // The text is taken before the first wait; what is typed while the request runs is not part of
    // this hand-in.
    const std::string delta = state->controller->deltaJson();
    if (state->focusNode) state->focusNode->unfocus();
    const platform::richtext::ContentText content = platform::richtext::contentFromDelta(delta);
    // A document that cannot be converted is never sent in part: the user gets an error, the log
    // gets the detail, and the editor keeps its text for another try.
    if (!content.ok()) {
        ctx.showError(editor::kNotSaved);
        qCWarning(lcReportCreate).noquote() << "the report cannot be written out:" << QString::fromStdString(content.error);
        co_return;
    }

    const models::Json body = {{"content", *content.text}, {"id", state->id}};
    const auto reply = co_await ctx.whileOpen(kit::fetch<kit::Body>(
        VudoZavServices::reportSubmit(kit::tokenOf(state->userInfo), state->id, body), kit::Code::must200));
    if (!reply) {
        ctx.showError(kSubmitTexts[reply.failure()]);
        co_return;
    }
    // The page closes once the message has been shown; a second press meanwhile sends nothing.
    co_await kit::closeWhenShown(ctx, "提交成功了", ui::Value("reportpop"));
}

// The init action has no entry here, as only the reducer handles it.
fw::EffectTable<ReportCreateState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {ReportCreateAction::submit, &_onSubmit},
        {ReportCreateAction::action, &fw::noEffect<ReportCreateState>},
    };
}

}  // namespace report_create
