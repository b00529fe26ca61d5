/*
 * Loads a post with its replies and deletes either. A load turns the service's answer into a flat
 * list of card states and dispatches it to the reducer. A delete asks first, sends the request,
 * then closes the page for a post or dispatches a reload for a reply, which runs the load again.
 * Opening another page through openAndReload ends in that same reload.
 */
#include "pages/discuss/view/action.h"
#include "pages/discuss/view/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/business/discuss.h"
#include "common/utilites/dialogs.h"
#include "pages/discuss/forum.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcDiscussView, "college.app.discuss.view")

namespace discuss_view {

namespace {

// The cards of a post: the post, then each reply. Throws models::JsonTypeError for a post without
// its author, or a reply without its author.
ReplyItems itemsOf(const discuss::Post& post, const std::shared_ptr<const UserInfo>& user) {
    ReplyItems items;
    auto first = std::make_shared<ReplyItemState>();
    first->itemKind = 0;
    first->id = post.id.value_or(0);
    first->title = post.title.value_or("");
    // A missing author throws and abandons the whole list, whereas the other absent fields fall
    // back to empty text or 0.
    first->account = models::need(post.studentName, "data.post.student_name").account.value_or("");
    first->content = post.content.value_or("");
    first->student = post.student.value_or(0);
    first->createdAt = post.createdAt.value_or("");
    first->userInfo = user;
    items.push_back(std::move(first));
    // A post without a reply list is still valid and gives a single card.
    if (!post.replies) return items;
    for (std::size_t i = 0; i < post.replies->size(); ++i) {
        // The path names the failing element in the log: for the third reply it is
        // "data.post.replies[2]", with ".get_student_name" added when its author is missing.
        const std::string at = "data.post.replies[" + std::to_string(i) + "]";
        const discuss::Reply_with_author& reply = models::need((*post.replies)[i], at);
        auto item = std::make_shared<ReplyItemState>();
        item->itemKind = 1;
        item->id = reply.id.value_or(0);
        item->content = reply.content.value_or("");
        item->student = reply.student.value_or(0);
        item->account = models::need(reply.getStudentName, at + ".get_student_name").account.value_or("");
        item->createdAt = reply.createdAt.value_or("");
        item->userInfo = user;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DiscussViewState> ctx) {
    const std::shared_ptr<DiscussViewState> state = ctx.state();
    const auto reply = co_await ctx.whileOpen(
        kit::fetch<discuss::PostReply>(VudoZavServices::discussView(kit::tokenOf(state->userInfo), state->id)));
    // A failed reload keeps the cards shown.
    if (const std::string_view failed = forum::readFailure(reply); !failed.empty()) {
        ctx.showError(failed);
        co_return;
    }
    try {
        const discuss::PostData& data = models::need(reply->data, "data");
        // Reads the state again after the wait, so the cards carry the user of this moment;
        // isOwn() compares that user's id with the author's.
        ReplyItems items = itemsOf(models::need(data.post, "data.post"), ctx.state()->userInfo);
        ctx.dispatch(DiscussViewActionCreator::onInit(std::move(items)));
    } catch (const models::JsonTypeError& e) {
        ctx.showError(forum::kUnreadable);
        qCWarning(lcDiscussView).noquote() << "the post could not be read:" << e.what();
    }
}

QCoro::Task<> _onDelete(fw::Action action, fw::EffectContext<DiscussViewState> ctx) {
    const DeleteTarget target = DiscussViewActionCreator::onDelete.payload(action);
    const std::string answer = co_await ctx.whileOpen(Dialogs::showConfirmDialog(ctx.context(), "确定要刪除吗？"));
    // Anything other than "yes" leaves the post untouched.
    if (answer != "yes") co_return;
    // Claimed after the confirmation, so an open dialog does not hold "delete"; a confirmation
    // given while another delete runs sends nothing.
    const fw::InFlight running = ctx.inFlight("delete");
    if (!running) co_return;

    ui::LoadingScope loading = ctx.showLoading("刪除中...");
    const QString token = kit::tokenOf(ctx.state()->userInfo);
    const int id = static_cast<int>(target.id);
    // Named before the co_await: GCC 12 mishandles a conditional temporary inside one.
    QCoro::Task<Result> call =
        target.type == 1 ? VudoZavServices::discussDelete(token, id) : VudoZavServices::discussReplyDelete(token, id);
    const auto deleted = co_await ctx.whileOpen(kit::fetch<kit::Body>(std::move(call)));
    loading.hide();
    if (const std::string_view failed = forum::readFailure(deleted); !failed.empty()) {
        ctx.showError(failed);
        co_return;
    }
    // With the post gone there is nothing left to show, so the page closes. After a reply's delete
    // the list is fetched afresh instead of being edited in place.
    if (target.type == 1) {
        ctx.context().navigator().pop();
    } else {
        ctx.dispatch(DiscussViewActionCreator::reload());
    }
}

// The dispatch, route and arguments are taken by value, so they live in the coroutine's frame
// while the opened page is up. The context is a reference and is used just to open the route, not
// after the wait.
QCoro::Task<> openAndReload(ui::Context& context, fw::Dispatch dispatch, std::string route, ui::Args args) {
    co_await fw::openRoute(context, std::move(route), std::move(args));
    dispatch(DiscussViewActionCreator::reload());
}

}  // namespace discuss_view
