/*
 * Draws the title bar and the list of handouts; the rows are built by the adapter, so the page
 * state and dispatch go unused.
 */
#include "pages/lesson/downresource/page.h"

#include "ui/core/ui.h"

namespace lesson_downresource {

ui::Element buildView(const DownResourceState&, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("讲义下载")}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "resources"}),
    });
}

}  // namespace lesson_downresource
