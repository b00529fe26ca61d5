/*
 * Draws one course card of the grades page: rows of label and value with dividers between them, in
 * a card of fixed height. The last row is a button that opens the report in a dialog, or an empty
 * box when no report is asked for. Nothing here changes a card's fields: the reducer only clones,
 * and the button works on a copy of the text.
 */
#include "pages/score/item/component.h"

#include "common/utilites/dialogs.h"
#include "framework/handlers.h"
#include "ui/core/ui.h"
#include "utils/content_view.h"

namespace score_item {
namespace {

constexpr double kCardHeight = 220;
constexpr double kCardRadius = 10;
constexpr double kReportIconSize = 28;

// The report as the dialog shows it: read as the report view reads it, without the taps.
ui::Element reportContent(const std::string& content) {
    return ui::Column({contentView(content)}, {.crossAxis = ui::CrossAxisAlignment::stretch});
}

// Takes the content by value, so the coroutine owns its text while the dialog is awaited and does
// not depend on the button's lambda.
QCoro::Task<> _showReport(ui::Context& context, std::string content) {
    co_await Dialogs::showChidDialog(context, "报告", reportContent(content));
}

// A label in bold at the left, its value at the right.
ui::Element line(std::string label, ui::Element value) {
    return ui::Row({ui::Text(std::move(label), {.weight = ui::FontWeight::bold}), ui::Spacer(), std::move(value)});
}

// Plain values come through here and are wrapped in a text; the report button, already an element,
// goes straight to the overload above.
ui::Element line(std::string label, std::string value) {
    return line(std::move(label), ui::Text(std::move(value)));
}

}  // namespace

ui::Element buildView(const ScoreItemState& state, const fw::Dispatch&, fw::ViewService& service) {
    const ui::DividerProps divider{.space = 1};
    // Both cases yield one element, so the column below has nine children either way, and the
    // empty box stands in with the icon's height of 28. The keys carry the row id: row 7 has
    // "report7" on its button and "score7" on its card. The lambda copies reportHtml, so a later
    // press does not need this state to be alive.
    ui::Element report =
        state.needsReport
            ? line("报告内容:",
                   ui::IconButton({
                       .key = "report" + std::to_string(state.rowId),
                       .icon = ui::icons::description,
                       .onPressed = service.withContext(
                           [content = state.reportHtml](ui::Context& c) { _showReport(c, content); }),
                       .size = kReportIconSize,
                   }))
            : ui::SizedBox({}, kReportIconSize);
    return ui::Card({
        .key = "score" + std::to_string(state.rowId),
        .child = ui::SizedBox(
            {}, kCardHeight,
            ui::Padding(ui::EdgeInsets::symmetric(16, 8),
                        ui::Column(
                            {
                                line("课程编号:", state.courseNumber),
                                ui::Divider(divider),
                                line("课程名称:", state.courseTitle),
                                ui::Divider(divider),
                                line("成绩:", state.gradeText),
                                ui::Divider(divider),
                                line("是否提交报告:", state.needsReport ? "是" : "否"),
                                ui::Divider(divider),
                                std::move(report),
                            },
                            {.mainAxis = ui::MainAxisAlignment::spaceBetween,
                             .crossAxis = ui::CrossAxisAlignment::stretch}))),
        .radius = kCardRadius,
    });
}

}  // namespace score_item

ScoreItemComponent::ScoreItemComponent()
    : Component({
          .reducer = {{ScoreItemAction::action, &fw::clonedState<ScoreItemState>}},
          .view = &score_item::buildView,
          .typeName = "ScoreItemComponent",
      }) {}
