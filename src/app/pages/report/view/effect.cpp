#include "pages/report/view/action.h"
#include "pages/report/view/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportView, "college.app.report.view")

namespace report_view {

namespace {

constexpr const char* kFetchFailed = "数据请求失败了...";

// A reply that cannot be read shows nothing and leaves the page empty; "code" is not tested.
constexpr kit::FailureTexts kFetchTexts{
    .noReply = kFetchFailed, .refused = kFetchFailed, .notAnObject = kFetchFailed, .unreadable = ""};

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ReportViewState> ctx) {
    ui::LoadingScope loading = ctx.showLoading("加载中...");
    const std::shared_ptr<ReportViewState> state = ctx.state();
    const auto reply = co_await ctx.whileOpen(
        kit::fetch<report_bean::ReportBeanReply>(VudoZavServices::reportInfo(kit::tokenOf(state->userInfo), state->id)));
    loading.hide();
    if (!reply) {
        ctx.showError(kFetchTexts[reply.failure()]);
        co_return;
    }
    if (!reply->data) {
        qCWarning(lcReportView) << "the report reply holds no data";
        co_return;
    }
    ctx.dispatch(ReportViewActionCreator::onInit(reply->data->studentcurricula));
}

fw::EffectTable<ReportViewState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {ReportViewAction::action, &fw::noEffect<ReportViewState>},
    };
}

}  // namespace report_view
