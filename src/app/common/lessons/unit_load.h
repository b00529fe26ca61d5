#pragma once

// The one load of the pages of an enrolled course unit: the completed episodes and the handouts
// both ask for the unit, whose answer holds it under "data" → "studentcurricula", and each reads
// its own rows from it.

#include "common/kit/load.h"
#include "common/kit/load_failures.h"
#include "framework/component.h"
#include "models/shapes.h"

#include <QCoro/QCoroTask>
#include <QLoggingCategory>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace lessons {

// "数据请求失败了..." without a reply or for a refusal, "数据解析异常" for a body that cannot be read.
inline constexpr kit::FailureTexts kUnitLoadFailed = kit::callFailures("数据请求失败了...");

struct UnitData : models::Record<UnitData> {
    models::Rec<models::shapes::EnrolledUnit> studentcurricula;
    static constexpr auto fields() { return std::tuple{models::field("studentcurricula", &UnitData::studentcurricula)}; }
    bool operator==(const UnitData&) const = default;
};

struct UnitReply : models::Record<UnitReply> {
    models::Rec<UnitData> data;
    static constexpr auto fields() { return std::tuple{models::field("data", &UnitReply::data)}; }
    bool operator==(const UnitReply&) const = default;
};

// The unit of an answer and its course content; throw models::JsonTypeError naming the piece that
// is missing.
const models::shapes::EnrolledUnit& unitOf(const UnitReply& reply);
const models::shapes::ContentWithMedia& contentOf(const models::shapes::EnrolledUnit& unit);

// The page's rows of the unit `call` asks for, under "加载中...", read by `rowsOf` (which throws
// models::JsonTypeError where the answer lacks what it reads); none when there are none to show,
// after the page's message (kUnitLoadFailed, or "数据解析异常" for rows that cannot be read). `what`
// names the rows in the console line.
template <class RowsOf>
auto load(fw::EffectContextBase ctx, QCoro::Task<Result> call, RowsOf rowsOf, const QLoggingCategory& category,
          std::string_view what) {
    return kit::loadRows<UnitReply>(std::move(ctx), "加载中...", std::move(call), kUnitLoadFailed, std::move(rowsOf),
                                    category, std::string(what) + " cannot be shown:");
}

}  // namespace lessons
