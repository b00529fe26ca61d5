/*
 * Defines a placeholder page with a fixed text. Its state has no fields, so the view ignores it
 * and the reducer can answer the page's one action with a fresh object.
 */
#include "pages/report/edit/page.h"

#include "framework/handlers.h"
#include "pages/report/edit/action.h"
#include "ui/core/ui.h"

namespace report_edit {

namespace {

constexpr double kBoxHeight = 500;

// Reads nothing from the old state. A field added to ReportEditState would be reset here on each
// action, and by its clone() as well.
std::shared_ptr<ReportEditState> _emptyState(const std::shared_ptr<ReportEditState>&, const fw::Action&) {
    return std::make_shared<ReportEditState>();
}

}  // namespace

ui::Element buildView(const ReportEditState&, const fw::Dispatch&, fw::ViewService&) {
    return ui::Scaffold({
        .appBar = ui::AppBar({}),
        .body = ui::Column({ui::Container({.child = ui::Text("1"), .height = kBoxHeight})},
                           {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace report_edit

ReportEditPage::ReportEditPage()
    : Page({
          .initState = [](const ui::Args&) { return std::make_shared<ReportEditState>(); },
          .effect = {{ReportEditAction::action, &fw::noEffect<ReportEditState>}},
          .reducer = {{ReportEditAction::action, &report_edit::_emptyState}},
          .view = &report_edit::buildView,
          .typeName = "ReportEditPage",
      }) {}
