/*
 * Loads one course unit and reduces every outcome to an optional, so a caller tests one value
 * whether the request failed or the reply was empty.
 */
#include "pages/report/unit_fetch.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/load.h"
#include "common/kit/load_failures.h"

namespace report {

namespace {

constexpr const char* kFetchFailed = "数据请求失败了...";

// A reply that cannot be read shows nothing.
constexpr kit::FailureTexts kFetchTexts = kit::silentlyUnreadable(kFetchFailed);

}  // namespace

QCoro::Task<std::optional<report_bean::ReportBean>> fetchUnit(fw::EffectContextBase ctx, QString token,
                                                              int id, const QLoggingCategory& category) {
    const auto reply = co_await kit::load<report_bean::ReportBeanReply>(
        std::move(ctx), "加载中...", VudoZavServices::reportInfo(std::move(token), id), kFetchTexts);
    // Past this test the reply was read, but its data may still be unset; that case is logged and
    // the unset optional returned as it is.
    if (!reply) co_return std::nullopt;
    if (!reply->data) qCWarning(category) << "the report reply holds no data";
    co_return reply->data;
}

}  // namespace report
