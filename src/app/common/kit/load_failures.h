#pragma once

// The texts of the loads whose failures the college's usual words tell: "网路或数据服务器异常" when the
// call failed, "数据解析异常" when its body cannot be read. A page that words one kind otherwise
// changes that kind with FailureTexts::with:
//
//   constexpr kit::FailureTexts kSaveFailed = kit::kListLoadFailed.with(kit::Failure::code, "提交失败");

#include "common/kit/outcome.h"

#include <string_view>

namespace kit {

inline constexpr const char* kServiceFailed = "网路或数据服务器异常";
inline constexpr const char* kUnreadable = "数据解析异常";

// `callFailed` without a reply or for a refusal; "数据解析异常" for a body that is not an object or
// cannot be read into the record. The body's "code" says nothing.
constexpr FailureTexts callFailures(std::string_view callFailed) {
    return {.noReply = callFailed, .refused = callFailed, .notAnObject = kUnreadable, .unreadable = kUnreadable};
}

// `failed` when the call failed or its body is not an object; a body of the wrong shape inside ends
// the load without a word.
constexpr FailureTexts silentlyUnreadable(std::string_view failed) {
    return {.noReply = failed, .refused = failed, .notAnObject = failed};
}

// A list load whose reply's "code" is not tested.
inline constexpr FailureTexts kListLoadFailed = callFailures(kServiceFailed);
// A load that counts an "OK" body that is not an object as the service's failure: only a body of
// the wrong shape inside says "数据解析异常".
inline constexpr FailureTexts kServiceLoadFailed = kListLoadFailed.with(Failure::notAnObject, kServiceFailed);

}  // namespace kit
