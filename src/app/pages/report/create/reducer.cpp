/*
 * Turns a fetched unit into a state with a usable editor. The controller and the ready flag are
 * set in the same step, so the view never finds the flag set without a controller.
 */
#include "pages/report/create/action.h"
#include "pages/report/create/page.h"

#include "framework/handlers.h"

namespace report_create {

namespace {

// Every report is written anew: the stored one is not put into the editor.
constexpr const char* kStartingText = "请输入.\n";

std::shared_ptr<ReportCreateState> _onInit(const std::shared_ptr<ReportCreateState>& state,
                                           const std::optional<report_bean::Studentcurricula>& report) {
    auto next = state->clone();
    next->report = report;
    next->controller = ui::RichTextController::create(ui::RichTextController::Document::fromText(kStartingText));
    next->editorReady = true;
    return next;
}

}  // namespace

// Submitting changes no field; its work is done in the effect, and the entry here only clones.
fw::ReducerTable<ReportCreateState> buildReducer() {
    return {
        {ReportCreateAction::action, &fw::clonedState<ReportCreateState>},
        fw::on(ReportCreateActionCreator::onInit, &_onInit),
        {ReportCreateAction::submit, &fw::clonedState<ReportCreateState>},
    };
}

}  // namespace report_create
