#pragma once

// What the forum pages share: the boards, the texts of a failed request, and how a reply is judged.

#include "common/kit/load_failures.h"
#include "common/kit/outcome.h"

#include <array>
#include <string_view>

namespace forum {

// The six boards in the order the board strip and the post editor show them; the number is the
// board's "type" in every request and record.
struct Board {
    int value;
    std::string_view name;
};
inline constexpr std::array<Board, 6> kBoards{{
    {1, "功課研討"},
    {2, "生活問題"},
    {3, "網站問題"},
    {4, "念佛迴向"},
    {5, "心得分享"},
    {6, "欣賞修學報告"},
}};

inline constexpr std::string_view kRequestFailed = "网络或者服务器数据错误了";
inline constexpr std::string_view kNotAllowed = "当前用户没有权限";
inline constexpr std::string_view kUnreadable = kit::kUnreadable;
inline constexpr std::string_view kSaveFailed = "請註冊正式賬戶...";

// The text for a failed read or delete, or "" when the reply may be used: a request that failed,
// then a reply whose status is not 200, then a body that is no object or does not read into its
// record.
template <class R>
std::string_view readFailure(const kit::Outcome<R>& outcome) {
    const Result& result = outcome.result();
    if (!result.success) return result.failure == FailureKind::notAnObject ? kUnreadable : kRequestFailed;
    if (result.code != 200) return kNotAllowed;
    if (!outcome) return kUnreadable;
    return {};
}

// A save is turned down when the request failed or the body names a "code" other than 200; a body
// without one is taken as done.
inline constexpr kit::Code kSaveCode = kit::Code::absentOr200;

}  // namespace forum
