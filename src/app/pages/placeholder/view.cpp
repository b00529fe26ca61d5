/*
 * Shows the route name in the middle of an otherwise empty page.
 */
#include "pages/placeholder/page.h"

#include "ui/core/ui.h"

namespace placeholder {

ui::Element buildView(const std::string& route) {
    return ui::Scaffold({
        .appBar = ui::AppBar({}),  // the way back
        .body = ui::Center(ui::Text(route)),
    });
}

}  // namespace placeholder
