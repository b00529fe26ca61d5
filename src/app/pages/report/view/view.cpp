/*
 * Renders the report page as one scrolling column of grade, report, divider, response heading and
 * response. The column has the same five children whatever has arrived: a missing part becomes an
 * empty text, so the build before the fetch ends needs no separate loading view.
 */
#include "pages/report/view/page.h"

#include "ui/core/ui.h"
#include "utils/content_view.h"
#include "utils/html_taps.h"

namespace report_view {

ui::Element buildView(const ReportViewState& state, const fw::Dispatch&, fw::ViewService& service) {
    const std::optional<report_bean::Studentcurricula>& report = state.report;
    // Tests the report before its respond member, so respond is dereferenced below only when both
    // exist. An empty response text still counts as a response and shows the heading.
    const bool responded = report && report->respond;
    const ui::TextStyle heading{.size = 20, .weight = ui::FontWeight::bold};
    ui::TextStyle grade = heading;
    grade.align = ui::TextAlign::center;
    // Both blocks handle taps alike but need different keys, so each call makes fresh options. The
    // lambda holds service by reference and is called only during this build.
    const auto blockTaps = [&service](const char* key) {
        ui::HtmlOptions taps = htmlContentTaps(service);
        taps.key = key;
        return taps;
    };
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("查看报告")}),
        .body = ui::ScrollView({
            .key = "report",
            .child = ui::Column(
                {
                    ui::Text(report ? report->grade.value_or("") : "", grade),
                    contentView(report ? report->content.value_or("") : "", blockTaps("content")),
                    ui::Divider(),
                    ui::Text(responded ? "老师回应:" : "", heading),
                    // The response is content like the report and reads the same way.
                    contentView(responded ? *report->respond : "", blockTaps("respond")),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
            .padding = {.left = 16, .right = 16},
        }),
    });
}

}  // namespace report_view
