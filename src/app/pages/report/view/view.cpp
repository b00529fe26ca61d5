#include "pages/report/view/page.h"

#include "platform/richtext/content_html.h"
#include "ui/core/ui.h"
#include "utils/html_taps.h"

namespace report_view {

ui::Element buildView(const ReportViewState& state, const fw::Dispatch&, fw::ViewService& service) {
    const std::optional<report_bean::Studentcurricula>& report = state.report;
    const bool responded = report && report->respond;
    const ui::TextStyle heading{.size = 20, .weight = ui::FontWeight::bold};
    ui::TextStyle grade = heading;
    grade.align = ui::TextAlign::center;
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("查看报告")}),
        .body = ui::ScrollView({
            .key = "report",
            .child = ui::Column(
                {
                    ui::Text(report ? report->grade.value_or("") : "", grade),
                    // Written in the report editor: its links, pictures and line ends read.
                    ui::Html(report ? platform::richtext::contentHtml(report->content.value_or("")) : "",
                             [&] {
                                 ui::HtmlOptions taps = htmlContentTaps(service);
                                 taps.key = "content";
                                 return taps;
                             }()),
                    ui::Divider(),
                    ui::Text(responded ? "老师回应:" : "", heading),
                    ui::Html(responded ? *report->respond : "",
                             [&] {
                                 ui::HtmlOptions taps = htmlContentTaps(service);
                                 taps.key = "respond";
                                 return taps;
                             }()),
                },
                {.crossAxis = ui::CrossAxisAlignment::stretch}),
            .padding = {.left = 16, .right = 16},
        }),
    });
}

}  // namespace report_view
