#pragma once

// What the merit record pages' effects share: their failure texts, the load of one book, the
// save and the "提交成功" that follows it.

#include "common/kit/load_failures.h"
#include "common/kit/outcome.h"
#include "framework/component.h"
#include "models/business/merit_replies.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace record_calls {

inline constexpr const char* kRequestFailed = "数据请求失败了...";
inline constexpr kit::FailureTexts kLoadFailed = kit::silentlyUnreadable(kRequestFailed);

// A save's texts: `failed` when the call failed; "提交失败" when the body is not an object or its
// "code" is not 200.
constexpr kit::FailureTexts saveFailures(std::string_view failed) {
    return kit::silentlyUnreadable(failed)
        .with(kit::Failure::notAnObject, "提交失败")
        .with(kit::Failure::unreadable, "提交失败")
        .with(kit::Failure::code, "提交失败");
}

// The book `bookId` with the student's own items and latest record, asked with `token` under
// "加载中..."; none after a failure, once its text in `failed` has been shown.
QCoro::Task<std::optional<merit_replies::BookReply>> loadBook(fw::EffectContextBase ctx, QString token,
                                                              std::int64_t bookId, kit::FailureTexts failed);

inline constexpr const char* kSaved = "提交成功";

// `call` under "提交中..."; done (true) only when the body's "code" is 200: the caller then says
// kSaved, and waits until it has been seen before it closes anything. After a failure its text in
// `failed` is shown.
QCoro::Task<bool> save(fw::EffectContextBase ctx, QCoro::Task<Result> call, kit::FailureTexts failed);

}  // namespace record_calls
