/*
 * Draws the report editor from the state and sends the submit action. The body depends on
 * editorReady alone, while the button is shown in either case and leaves it to the submit effect
 * to ignore a press that comes too early.
 */
#include "pages/report/create/action.h"
#include "pages/report/create/page.h"

#include "ui/core/ui.h"

namespace report_create {

ui::Element buildView(const ReportCreateState& state, const fw::Dispatch& dispatch, fw::ViewService&) {
    // state.controller is null until editorReady is set, so the editor is built only in the first
    // branch.
    ui::Element body = state.editorReady
                           ? ui::Column({ui::Expanded(ui::RichTextEditor({
                                            .key = "editor",
                                            .controller = state.controller,
                                            .focusNode = state.focusNode,
                                        }))},
                                        {.crossAxis = ui::CrossAxisAlignment::stretch})
                           : ui::Text("");
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("编辑报告")}),
        .body = std::move(body),
        .floatingActionButton = ui::FloatingActionButton({
            .key = "submit",
            .child = ui::Text("提交", {.size = 18, .weight = ui::FontWeight::bold}),
            .onPressed = [dispatch] { dispatch(ReportCreateActionCreator::onSubmit()); },
        }),
    });
}

}  // namespace report_create
