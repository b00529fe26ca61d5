#pragma once

// The texts of a list load whose reply's "code" is not tested: "网路或数据服务器异常" without a
// reply or for a refusal, "数据解析异常" for a reply that cannot be read.

#include "common/kit/outcome.h"

namespace kit {

inline constexpr const char* kServiceFailed = "网路或数据服务器异常";
inline constexpr const char* kUnreadable = "数据解析异常";

inline constexpr FailureTexts kListLoadFailed{.noReply = kServiceFailed,
                                              .refused = kServiceFailed,
                                              .notAnObject = kUnreadable,
                                              .unreadable = kUnreadable};

}  // namespace kit
