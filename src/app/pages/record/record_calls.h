#pragma once

// What the merit record pages' effects share: their failure texts, the load of one book and the
// save that ends in "提交成功".

#include "common/kit/outcome.h"
#include "framework/component.h"
#include "models/business/merit_replies.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace record_calls {

// `failed` when the call failed or its body is not an object; a body the records cannot take ends
// the call without a word.
constexpr kit::FailureTexts failures(std::string_view failed) {
    return {.noReply = failed, .refused = failed, .notAnObject = failed};
}

inline constexpr const char* kRequestFailed = "数据请求失败了...";
inline constexpr kit::FailureTexts kLoadFailed = failures(kRequestFailed);

// A save's texts: `failed` when the call failed; "提交失败" when the body is not an object or its
// "code" is not 200.
constexpr kit::FailureTexts saveFailures(std::string_view failed) {
    return {.noReply = failed,
            .refused = failed,
            .notAnObject = "提交失败",
            .unreadable = "提交失败",
            .code = "提交失败"};
}

// The book `bookId` with the student's own items and latest record, asked with `token` under
// "加载中..."; none after a failure, once its text in `failed` has been shown.
QCoro::Task<std::optional<merit_replies::BookReply>> loadBook(fw::EffectContextBase ctx, QString token,
                                                              std::int64_t bookId, kit::FailureTexts failed);

// `call` under "提交中..."; done only when the body's "code" is 200, and then "提交成功" is shown and
// the answer is true. After a failure its text in `failed` is shown.
QCoro::Task<bool> save(fw::EffectContextBase ctx, QCoro::Task<Result> call, kit::FailureTexts failed);

}  // namespace record_calls
