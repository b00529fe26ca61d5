#pragma once

// The one load of the elective pages: the selection and the withdrawal page both list the student's
// elective courses from the same reply, each reading its own part of it.

#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "framework/component.h"
#include "models/business/elective_course.h"
#include "models/json_record.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace elective_courses {

using Reply = elective_course::ElectiveReply;

namespace detail {
// The request for the courses.
QCoro::Task<Result> call(QString token);
}  // namespace detail

// The page's rows of the courses asked with `token`, read by `rowsOf` (which throws
// models::JsonTypeError where the reply lacks what it reads); none when there are none to show, after
// the page's message: "网路或数据服务器异常" without a reply or for a refusal, "数据解析异常" for a
// reply that cannot be read. `what` names the list in the console line.
template <class Rows>
QCoro::Task<std::optional<Rows>> load(fw::EffectContextBase ctx, QString token, Rows (*rowsOf)(const Reply&),
                                      const QLoggingCategory& category, std::string_view what) {
    return kit::loadRows<Reply>(std::move(ctx), "加载中...", detail::call(std::move(token)), kit::kListLoadFailed,
                                rowsOf, category, std::string(what) + " cannot be listed:");
}

}  // namespace elective_courses
