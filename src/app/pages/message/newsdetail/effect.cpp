// The notice's start-up: one request, shown as it came, or the error texts when it failed. A reply
// of the wrong shape is printed and leaves the page empty. The loading overlay goes on every path.

#include "pages/message/newsdetail/action.h"
#include "pages/message/newsdetail/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "models/home/notices.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcNewsDetail, "college.app.message.newsdetail")

namespace message_newsdetail {

namespace {

const NewsDetailMap kFailed{
    .id = 0, .watched = 0, .creatDate = "", .type = 0, .title = "数据错误", .content = "数据出错了"};

NewsDetailMap mapOf(const notices::Notice& notice) {
    return {.id = notice.id,
            .watched = notice.watched,
            .creatDate = notice.createdAt,
            .type = notice.type,
            .title = notice.title,
            .content = notice.content};
}

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<NewsDetailState> ctx) {
    try {
        ui::LoadingScope loading = ctx.showLoading("loading");
        const std::shared_ptr<NewsDetailState> state = ctx.state();
        const auto reply = co_await ctx.whileOpen(kit::fetch<notices::NoticeDetail>(
            VudoZavServices::newsView(kit::tokenOf(state->userInfo), static_cast<int>(state->id))));
        loading.hide();
        // A reply that cannot be read was printed as it was read; the page stays as it is.
        if (reply.failed(kit::Failure::unreadable)) co_return;
        // The body's "code" is not looked at.
        const NewsDetailMap map = reply ? mapOf(models::need(reply->data, "data")) : kFailed;
        ctx.dispatch(NewsDetailActionCreator::onInit(map));
    } catch (const std::exception&) {
        qCWarning(lcNewsDetail).noquote() << "the notice cannot be shown:" << kit::errorText(std::current_exception());
    }
}

fw::EffectTable<NewsDetailState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {NewsDetailActionCreator::action, &fw::noEffect<NewsDetailState>},
    };
}

}  // namespace message_newsdetail
