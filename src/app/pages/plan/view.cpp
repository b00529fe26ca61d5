/*
 * Lays out the calendar as a title bar above a list whose length and rows come from the view
 * service, not from the state.
 */
#include "pages/plan/page.h"

#include "ui/core/ui.h"

namespace plan {

ui::Element buildView(const PlanState&, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("年度行事历")}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "calendar"}),
    });
}

}  // namespace plan
