#include "pages/discuss/mine/action.h"
#include "pages/discuss/mine/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "pages/discuss/forum.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDiscussMine, "college.app.discuss.mine")

namespace discuss_mine {

namespace {

// Every failure empties the list and shows its text. Only the tab tapped last is shown: the reply
// for a tab left before it came changes nothing and says nothing.
QCoro::Task<> load(fw::EffectContext<DiscussMineState> ctx, int kind) {
    const auto reply = co_await kit::fetchNewest<discuss::DiscussReply>(
        ctx, "tab", "网路请求中...",
        VudoZavServices::discussPersonList(kit::tokenOf(ctx.state()->userInfo), QString::number(kind)));
    forum::PostRows rows;
    if (const std::string_view failed = forum::readFailure(reply); !failed.empty()) {
        ctx.showError(failed);
    } else if (reply->data && reply->data->posts) {
        try {
            rows = forum::rowsOf(reply->data->posts->data, forum::DateForm::asSent);
        } catch (const models::JsonTypeError& e) {
            ctx.showError(forum::kUnreadable);
            qCWarning(lcDiscussMine).noquote() << "the posts could not be read:" << e.what();
        }
    }
    ctx.dispatch(DiscussMineActionCreator::init(std::move(rows)));
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<DiscussMineState> ctx) {
    co_await load(ctx, 1);
}

QCoro::Task<> _onSelect(fw::Action action, fw::EffectContext<DiscussMineState> ctx) {
    co_await load(ctx, DiscussMineActionCreator::onSelect.payload(action));
}

}  // namespace discuss_mine
