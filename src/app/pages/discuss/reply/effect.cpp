/*
 * Runs the reply editor's two effects. On opening, a non-zero replyId has the stored reply fetched
 * and handed to the reducer as text, while 0 goes straight to an empty new reply. On send, the
 * editor's document is converted to content and posted either as an update or as a new reply, and
 * success closes the page with "replypop". Both effects read the same ReplyState, and sending
 * depends on the controller that opening has put there.
 */
#include "pages/discuss/reply/action.h"
#include "pages/discuss/reply/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/editor/editor_texts.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "models/business/discuss.h"
#include "pages/discuss/forum.h"
#include "platform/richtext/content_text.h"
#include "ui/core/pending.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDiscussReply, "college.app.discuss.reply")

namespace discuss_reply {

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ReplyState> ctx) {
    const std::shared_ptr<ReplyState> state = ctx.state();
    if (state->replyId == 0) {
        ctx.dispatch(ReplyActionCreator::create());
        co_return;
    }
    ui::LoadingScope loading = ctx.showLoading("數據讀取中...");
    const auto reply = co_await ctx.whileOpen(kit::fetch<discuss::ReplyReply>(
        VudoZavServices::discussReplyView(kit::tokenOf(state->userInfo), state->replyId)));
    // Hidden before the outcome is handled, so the error text or the editor does not appear under
    // the loading notice.
    loading.hide();
    // Without the stored reply the editor stays hidden.
    if (const std::string_view failed = forum::readFailure(reply); !failed.empty()) {
        ctx.showError(failed);
        co_return;
    }
    // Each nesting level may be absent. The first missing one throws here with its path, so
    // nothing is dispatched and editorReady stays false.
    try {
        const discuss::ReplyData& data = models::need(reply->data, "data");
        const discuss::Replies& stored = models::need(data.reply, "data.reply");
        ctx.dispatch(ReplyActionCreator::onInit(models::need(stored.content, "data.reply.content")));
    } catch (const models::JsonTypeError& e) {
        ctx.showError(forum::kUnreadable);
        qCWarning(lcDiscussReply).noquote() << "the reply could not be read:" << e.what();
    }
}

QCoro::Task<> _onSubmit(fw::Action, fw::EffectContext<ReplyState> ctx) {
    // Held in the coroutine's frame until it returns, so the claim on "submit" also covers the
    // closing message.
    const fw::InFlight running = ctx.inFlight("submit");
    if (!running) co_return;
    const std::shared_ptr<ReplyState> state = ctx.state();
    // The send button is there before the document is, so a press during loading, or after a
    // failed load, ends here.
    if (!state->editorReady || !state->controller) co_return;

    const std::string delta = state->controller->deltaJson();
    if (state->focusNode) state->focusNode->unfocus();
    const platform::richtext::ContentText content = platform::richtext::contentFromDelta(delta);
    if (state->focusNode) state->focusNode->unfocus();
    if (!content.ok()) {
        ctx.showError(editor::kNotSaved);
        qCWarning(lcDiscussReply).noquote() << "the reply cannot be written out:" << QString::fromStdString(content.error);
        co_return;
    }

    // Chooses body and endpoint together: replyId 7 sends content with "id" 7 through replyUpdate,
    // while replyId 0 on post 12 sends content with "post" 12 through replySubmit.
    const bool rewriting = state->replyId != 0;
    const QString token = kit::tokenOf(state->userInfo);
    // Built before the co_await: GCC 12 miscompiles braced lists inside one.
    models::Json body = rewriting ? models::Json{{"content", *content.text}, {"id", state->replyId}}
                                  : models::Json{{"content", *content.text}, {"post", state->id}};
    ui::LoadingScope loading = ctx.showLoading("回复中...");
    QCoro::Task<Result> call = rewriting ? VudoZavServices::replyUpdate(token, state->replyId, std::move(body))
                                         : VudoZavServices::replySubmit(token, std::move(body));
    const auto sent = co_await ctx.whileOpen(kit::fetch<kit::Body>(std::move(call), forum::kSaveCode));
    loading.hide();
    if (!sent) {
        ctx.showError(forum::kSaveFailed);
        co_return;
    }
    // The page closes once the message has been shown; a second press meanwhile sends nothing.
    co_await kit::closeWhenShown(ctx, rewriting ? "修改成功了" : "回复成功了", ui::Value("replypop"));
}

}  // namespace discuss_reply
