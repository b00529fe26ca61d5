#pragma once

// The one load of the elective pages: the selection and the withdrawal page both list the student's
// elective courses from the same reply, each reading its own part of it.

#include "framework/component.h"
#include "models/business/elective_course.h"
#include "models/json_record.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <string_view>

namespace elective_courses {

using Reply = elective_course::ElectiveReply;

namespace detail {
// The reply under the "加载中..." overlay; none after a failure, whose message has been shown.
QCoro::Task<std::optional<Reply>> fetch(fw::EffectContextBase ctx, QString token);
// A reply `rowsOf` could not read: the console line under `category`, then "数据解析异常".
void reportUnlisted(const fw::EffectContextBase& ctx, const QLoggingCategory& category,
                    std::string_view what);
}  // namespace detail

// The page's rows of the courses asked with `token`, read by `rowsOf` (which throws
// models::JsonTypeError where the reply lacks what it reads); none when there are none to show, after
// the page's message: "网路或数据服务器异常" without a reply or for a refusal, "数据解析异常" for a
// reply that cannot be read. `what` names the list in the console line.
template <class Rows>
QCoro::Task<std::optional<Rows>> load(fw::EffectContextBase ctx, QString token, Rows (*rowsOf)(const Reply&),
                                      const QLoggingCategory& category, std::string_view what) {
    const std::optional<Reply> reply = co_await detail::fetch(ctx, std::move(token));
    if (!reply) co_return std::nullopt;
    try {
        co_return rowsOf(*reply);
    } catch (const models::JsonTypeError&) {
        detail::reportUnlisted(ctx, category, what);
    }
    co_return std::nullopt;
}

}  // namespace elective_courses
