/*
 * Wraps the shared loader for the record pages, fixing the waiting text and the reply type of each
 * call so that callers supply only the request's data and the failure texts.
 */
#include "pages/record/record_calls.h"

#include "common/data_access/webApi/vudo_zav_services.h"
#include "common/kit/load.h"

namespace record_calls {

QCoro::Task<std::optional<merit_replies::BookReply>> loadBook(fw::EffectContextBase ctx, QString token,
                                                              std::int64_t bookId, kit::FailureTexts failed) {
    return kit::load<merit_replies::BookReply>(
        std::move(ctx), "加载中...",
        VudoZavServices::getRecordMeritId(std::move(token), static_cast<int>(bookId)), failed);
}

// With must200 a reply carrying another code counts as a failure, so a value being present is
// enough to mean saved; the body itself is dropped.
QCoro::Task<bool> save(fw::EffectContextBase ctx, QCoro::Task<Result> call, kit::FailureTexts failed) {
    const auto saved =
        co_await kit::load<kit::Body>(ctx, "提交中...", std::move(call), failed, kit::Code::must200);
    co_return saved.has_value();
}

}  // namespace record_calls
