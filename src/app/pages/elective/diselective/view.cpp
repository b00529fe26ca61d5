/*
 * Draws the chosen courses as one scrolling list; row count and row builder come from the view
 * service, not from the state.
 */
#include "pages/elective/diselective/page.h"

#include "ui/core/ui.h"

namespace diselective {

ui::Element buildView(const DiselectiveState&, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("已选课程")}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "chosenCourses"}),
    });
}

}  // namespace diselective
