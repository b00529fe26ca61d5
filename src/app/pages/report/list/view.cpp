/*
 * Lays out the report list page: a title bar over a list whose length and rows both come from the
 * view service, so the page state is not read here.
 */
#include "pages/report/list/page.h"

#include "ui/core/ui.h"

namespace report_list {

ui::Element buildView(const ReportListState&, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("提交报告")}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "reports"}),
    });
}

}  // namespace report_list
