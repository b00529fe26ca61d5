/*
 * Builds the own-posts page: two tabs above a plain list of the adapter's cards, with neither
 * reload by pull nor load-more. The highlight lives in kindSelection, apart from what the loads
 * bring.
 */
#include "pages/discuss/mine/action.h"
#include "pages/discuss/mine/page.h"

#include "ui/core/ui.h"

namespace discuss_mine {

// Tab index 0 asks for kind 1, the posts, and index 1 for kind 2, the replies.
ui::Element buildView(const DiscussMineState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    return ui::Scaffold({
        .appBar = ui::AppBar({.title = ui::Text("")}),
        .body = ui::Column(
            {
                ui::ToggleTabs({
                    .key = "kinds",
                    .labels = {"帖子", "回復"},
                    .controller = state.kindSelection,
                    .style = {.size = 14, .traditional = true},
                    .selectedStyle = {.size = 14, .weight = ui::FontWeight::bold, .traditional = true},
                    .onChanged = [dispatch](int i) { dispatch(DiscussMineActionCreator::onSelect(i + 1)); },
                }),
                ui::Expanded(ui::ListView(service.itemCount(), service.itemBuilder(), {.key = "posts"})),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace discuss_mine
