/*
 * Draws the navigation frame around the one selected pane; choosing an item dispatches onSelect,
 * and the index the reducer stores picks the pane of the next build.
 */
#include "pages/wintabs/action.h"
#include "pages/wintabs/page.h"

#include "ui/core/ui.h"

namespace wintabs {

namespace {
// Must keep the order of the navigation items: index 2 is both the third item and "minePage".
const char* const kSlots[] = {"homePage", "messagePage", "minePage", "searchPage", "findPage"};
}

ui::Element buildView(const WinTabsState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    // Keeps the lookup inside the five slots: 7 becomes 4 and -1 becomes 0.
    const int index = std::clamp(state.index, 0, 4);
    return ui::NavigationView({
        .key = "shell",
        .title = ui::Text("青岚网路学院", {.size = 22}),
        .items = {{ui::icons::home, "主页"},
                  {ui::icons::message, "消息"},
                  {ui::icons::person, "我的"},
                  {ui::icons::imageSearch, "图文检索"},
                  {ui::icons::explore, "发现"}},
        .selected = index,
        .iconSize = 28,
        .onSelected = [dispatch](int i) { dispatch(WinTabsActionCreator::onSelect(i)); },
        .body = ui::Keyed(kSlots[index], service.buildComponent(kSlots[index])),
    });
}

}  // namespace wintabs
