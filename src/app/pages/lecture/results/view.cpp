/*
 * Draws the hall's title, chosen by the state's type, above the list of series; the rows come from
 * the adapter through the view service, not from the state.
 */
#include "pages/lecture/results/page.h"

#include "ui/core/ui.h"
#include "utils/catalogue_paths.h"

namespace lecture_results {

ui::Element buildView(const ResultListState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text(std::string(app::catalogue::hallTitle(state.type)))}),
        .body = ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "series"}),
    });
}

}  // namespace lecture_results
