#pragma once

#include "framework/page.h"
#include "models/business/report_list.h"
#include "pages/report/list/state.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <string>
#include <string_view>

// "report_list_page": the course units that ask for a study report, each with its review status
// and the links to write, rewrite or read the report.
class ReportListPage : public fw::Page<ReportListState> {
  public:
    ReportListPage();
};

namespace report_list {

ui::Element buildView(const ReportListState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<ReportListState> buildReducer();
fw::EffectTable<ReportListState> buildEffect();

// The cards of the units whose course asks for a report ("report" 1), in order. Throws
// models::JsonTypeError for a list without user or units, and for a unit of such a course without
// course content or a readable "updated_at".
ReportItems itemsOf(const ReportList& list);

// A date and time as the service writes it ("2021-03-05 10:20:30", "2021-03-05T10:20:30", with
// an optional fraction and "Z" or an offset; an offset is taken to UTC) as "yyyy/MM/dd"; none for
// any other text.
std::optional<std::string> submitDateOf(std::string_view dateTime);

// Loads the list (at start and on every reload).
QCoro::Task<> _onInit(fw::Action action, fw::EffectContext<ReportListState> ctx);

}  // namespace report_list
