/*
 * Draws one card of the report list and gives it the links that fit its review status. The status
 * picks both the status text and the link, through two separate switches that have to agree on
 * what each number means. Links to the view page only open it, while links to the editor wait for
 * its result and may ask the list to load again. The card keeps no state of its own beyond the
 * item it is given.
 */
#include "pages/report/list/item/component.h"

#include "framework/handlers.h"
#include "pages/report/list/action.h"
#include "ui/core/ui.h"

#include <QCoro/QCoroTask>

#include <utility>

namespace report_item {
namespace {

constexpr double kCardRadius = 10;
// Must equal the value with which the editor page closes after a successful hand-in, otherwise the
// list is not reloaded.
constexpr const char* kReportPopped = "reportpop";

// Opens the editor of `id` and reloads the list when a report was handed in there. A named
// coroutine: it owns what it needs across the wait.
QCoro::Task<> _openEditor(ui::Context& context, fw::Dispatch dispatch, int id) {
    // The key "id" is the one the editor's initState reads; under another name it would fall back
    // to 0.
    ui::Args args{{"id", id}};
    const ui::Value result = co_await fw::openRoute(context, "report_create_page", std::move(args));
    // Leaving the editor without handing in gives a different result, and the list stays as it is.
    if (result == ui::Value(kReportPopped)) dispatch(ReportListActionCreator::onReload());
}

ui::Element link(std::string key, std::string label, ui::Callback onTap) {
    return ui::GestureDetector({
        .key = std::move(key),
        .child = ui::Text(std::move(label), {.color = ui::colors::blue, .underline = true}),
        .onTap = std::move(onTap),
    });
}

ui::Element editorLink(std::string label, const ReportItemState& item, const fw::Dispatch& dispatch,
                       fw::ViewService& service) {
    // The id is part of the key, so the links of different cards stay apart: unit 7 gets "edit7"
    // here and "view7" in viewLink.
    return link("edit" + std::to_string(item.id), std::move(label),
                service.withContext([dispatch, id = item.id](ui::Context& context) {
                    // The returned task is dropped on purpose: a QCoro task starts at once and
                    // runs on without its task object. The dispatch and the id are passed by
                    // value, so they outlive this callback.
                    _openEditor(context, dispatch, id);
                }));
}

// Reading a report changes nothing in the list, so no result is awaited here.
ui::Element viewLink(std::string label, const ReportItemState& item, fw::ViewService& service) {
    return link("view" + std::to_string(item.id), std::move(label),
                service.opener("report_view_page", {{"id", item.id}}));
}

// A label in bold at the start, its value at the end.
ui::Element line(std::string label, ui::Element value) {
    return ui::Row({ui::Text(std::move(label), {.weight = ui::FontWeight::bold}), ui::Spacer(), std::move(value)});
}

ui::Element line(std::string label, std::string value) {
    return line(std::move(label), ui::Text(std::move(value)));
}

}  // namespace

// The default also covers -1, which itemsOf sets for a unit without a "done" value; such a card
// shows no status text.
StatusText getStatusStr(int status) {
    switch (status) {
        case 0:
            return {"未审核", std::nullopt};
        case 1:
            return {"待审核", std::nullopt};
        case 2:
            return {"已审核", ui::colors::green};
        case 3:
            return {"不合格需要重新提交", ui::colors::red};
        default:
            return {};
    }
}

// The status comes as its own parameter and not from the item, so that buildView can ask for link
// 4 on a card whose real status is 1 or 3.
ui::Element getButton(int status, const ReportItemState& item, const fw::Dispatch& dispatch,
                      fw::ViewService& service) {
    switch (status) {
        case 0:
            return editorLink("提交报告", item, dispatch, service);
        case 1:
        case 3:
            return editorLink("编辑报告", item, dispatch, service);
        case 2:
            return viewLink("成绩和评语", item, service);
        case 4:
            return viewLink("查看", item, service);
        default:
            return ui::Text("");
    }
}

ui::Element buildView(const ReportItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    const StatusText status = getStatusStr(state.status);
    // Reports under review or rejected can be both rewritten and read. Status 3 gives "编辑报告" and
    // "查看", status 2 only "成绩和评语", and status -1 no link. An empty text takes the free place, so
    // the row has two children in each case.
    const bool hasSecondLink = state.status == 1 || state.status == 3;
    return ui::Card({
        .key = "report" + std::to_string(state.id),
        .child = ui::Padding(
            ui::EdgeInsets::symmetric(16, 8),
            ui::Column(
                {
                    line("提交时间:", "年度内"),
                    ui::Divider(),
                    line("课程编号:", state.courseNumber),
                    ui::Divider(),
                    line("标题:", state.title),
                    ui::Divider(),
                    line("成绩:", state.grade),
                    ui::Divider(),
                    line("审核状态:", ui::Text(status.text, {.color = status.color})),
                    ui::Divider(),
                    ui::Row({getButton(state.status, state, dispatch, service),
                             hasSecondLink ? getButton(4, state, dispatch, service) : ui::Text("")},
                            {.mainAxis = ui::MainAxisAlignment::spaceEvenly}),
                    ui::Divider(),
                    line("提交时间:", state.submitDate),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch})),
        .radius = kCardRadius,
        .elevation = 2,
    });
}

}  // namespace report_item

ReportItemComponent::ReportItemComponent()
    : Component({
          .reducer = {{ReportItemAction::action, &fw::clonedState<ReportItemState>}},
          .view = &report_item::buildView,
          .typeName = "ReportItemComponent",
      }) {}
