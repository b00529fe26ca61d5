#pragma once

// What the report editor and the report view share: the one fetch of a course unit with the report
// stored for it.

#include "framework/component.h"
#include "models/business/report_bean.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>
#include <QString>

#include <optional>

namespace report {

// The unit `id` with its stored report, asked with `token` under "加载中..."; "code" is not tested.
// None after a failed request, once "数据请求失败了..." has been shown; none without a word for a
// reply the records cannot take, and none for a reply that holds no data (a console line under
// `category`).
QCoro::Task<std::optional<report_bean::ReportBean>> fetchUnit(fw::EffectContextBase ctx, QString token,
                                                              int id, const QLoggingCategory& category);

}  // namespace report
