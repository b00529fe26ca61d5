#include "pages/report/list/action.h"
#include "pages/report/list/page.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/kit.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcReportList, "college.app.report.list")

namespace report_list {

namespace {

// A reply that cannot be read ends the load without a message; the body's "code" is not looked at.
constexpr kit::FailureTexts kLoadFailed = kit::silentlyUnreadable(kit::kServiceFailed);

}  // namespace

QCoro::Task<> _onInit(fw::Action, fw::EffectContext<ReportListState> ctx) {
    const auto reply = co_await kit::load<ReportListReply>(
        ctx, "加载中...", VudoZavServices::reportList(kit::tokenOf(ctx.state()->userInfo)), kLoadFailed);
    if (!reply) co_return;
    try {
        ctx.dispatch(ReportListActionCreator::onInit(itemsOf(models::need(reply->data, "data"))));
    } catch (const std::exception&) {
        // The list keeps what it showed.
        qCWarning(lcReportList).noquote() << "the report list cannot be read:"
                                          << kit::errorText(std::current_exception());
    }
}

fw::EffectTable<ReportListState> buildEffect() {
    return {
        {fw::Lifecycle::initState, &_onInit},
        {ReportListAction::reload, &_onInit},
        {ReportListAction::action, &fw::noEffect<ReportListState>},
    };
}

}  // namespace report_list
