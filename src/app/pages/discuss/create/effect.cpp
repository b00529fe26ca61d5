/*
 * Holds the two requests of the post editor. _onInit fetches the stored post when one is being
 * changed and passes it to the reducer, which fills the form; _onSave checks the typed text and
 * creates or updates the post. The state's id decides both: 0 means a new post. A failed read is
 * reported on the page itself, whereas an exception during a save sets the global error status.
 */
#include "pages/discuss/create/action.h"
#include "pages/discuss/create/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/info.h"
#include "common/kit/kit.h"
#include "models/business/discuss.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "pages/discuss/forum.h"
#include "ui/core/pending.h"

#include <QLoggingCategory>

#include <exception>
#include <limits>

Q_LOGGING_CATEGORY(lcDiscussCreate, "college.app.discuss.create")

namespace discuss_create {

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DiscussCreateState> ctx) {
    const std::shared_ptr<DiscussCreateState> state = ctx.state();
    // A new post has nothing to fetch, so the form keeps its initial values.
    if (state->id == 0) co_return;
    ui::LoadingScope loading = ctx.showLoading("數據讀取中...");
    const auto reply = co_await ctx.whileOpen(
        kit::fetch<discuss::PostReply>(VudoZavServices::discussView(kit::tokenOf(state->userInfo), state->id)));
    loading.hide();
    // This check must come before `reply->data`: an empty text also proves that the body was read
    // into a record.
    if (const std::string_view failed = forum::readFailure(reply); !failed.empty()) {
        ctx.showError(failed);
        co_return;
    }
    try {
        const discuss::PostData& data = models::need(reply->data, "data");
        const discuss::Post& post = models::need(data.post, "data.post");
        const std::int64_t type = post.type.value_or(1);
        // Checked before the cast below, so a number beyond int, such as 2147483648, is reported
        // as unreadable instead of being turned into another board.
        if (type < std::numeric_limits<int>::min() || type > std::numeric_limits<int>::max())
            throw models::JsonTypeError("data.post.type", "a board number");
        ctx.dispatch(DiscussCreateActionCreator::onInit(
            {post.content.value_or(""), static_cast<int>(type), post.title.value_or("")}));
    } catch (const models::JsonTypeError& e) {
        ctx.showError(forum::kUnreadable);
        qCWarning(lcDiscussCreate).noquote() << "the post could not be read:" << e.what();
    }
}

QCoro::Task<> _onSave(fw::Action, fw::EffectContext<DiscussCreateState> ctx) {
    // Held until the coroutine ends, including the wait for the reply; a second tap on the send
    // button meanwhile returns on the next line.
    const fw::InFlight running = ctx.inFlight("save");
    if (!running) co_return;
    try {
        // Taken at the moment of saving, since filling the form replaces the controllers; the
        // state from the page's opening could hold the old ones.
        const std::shared_ptr<DiscussCreateState> state = ctx.state();
        // As typed: blanks are the writer's affair.
        const std::string title = state->titleController->text();
        const std::string content = state->contentController->text();
        // Over a dark mask, which a tap takes away with the message.
        constexpr ui::MessageLook kOverMask{.darkMask = true};
        if (title.empty()) {
            ctx.showError("標題不能為空！", kOverMask);
            co_return;
        }
        if (content.empty()) {
            ctx.showError("內容不能為空！", kOverMask);
            co_return;
        }
        // Settled once, before the request, so that the call and the success message agree.
        const bool changing = state->id != 0;
        const QString token = kit::tokenOf(state->userInfo);
        models::Json body{{"content", content}, {"title", title}, {"type", state->type}};
        ui::LoadingScope loading = ctx.showLoading("回复中...");
        QCoro::Task<Result> call = changing ? VudoZavServices::discussUpdate(token, state->id, std::move(body))
                                            : VudoZavServices::discussCreate(token, std::move(body));
        // Under kSaveCode a body without a "code" passes, as does 200; a code of 403 leaves
        // `saved` empty.
        const auto saved = co_await ctx.whileOpen(kit::fetch<kit::Body>(std::move(call), forum::kSaveCode));
        loading.hide();
        if (!saved) {
            // The form keeps what was typed, for another try.
            ctx.showError(forum::kSaveFailed);
            co_return;
        }
        co_await kit::closeWhenShown(ctx, changing ? "修改帖子成功了" : "發帖成功了");
    } catch (const std::exception&) {
        qCWarning(lcDiscussCreate).noquote() << "saving the post failed:" << kit::errorText(std::current_exception());
        GlobalStore::store().dispatch(GlobalReducerCreator::setErrorStatusReducer());
    }
}

}  // namespace discuss_create
