/*
 * Builds the tab shell: each slot name in the state's page list becomes a kept-alive pane of one
 * page view, and a bottom bar with five fixed items switches between them. Panes and items are
 * matched by position alone, so the list must keep the order of the bar.
 */
#include "pages/tabs/action.h"
#include "pages/tabs/page.h"

#include "common/utilites/theme_util.h"
#include "pages/widgets/keep_alive_wrapper.h"
#include "pages/widgets/screen_util.h"
#include "ui/core/ui.h"

#include <algorithm>

namespace tabs {

ui::Element buildView(const TabsState& state, const fw::Dispatch& dispatch, fw::ViewService& service) {
    std::optional<ui::Color> barColor;
    // Without a context the screen set-up is skipped and the bar gets no colour of its own.
    if (service.hasContext()) {
        initScreenUtil(service.context());
        barColor = ThemeUtils::getBackgroundColor(service.context());
    }
    std::vector<ui::Element> pages;
    for (const std::string& slot : state.pageList)
        pages.push_back(keepAliveWrapper(ui::Keyed(slot, service.buildComponent(slot))));
    // The bar index is clamped to its five items: 7 selects item 4, -1 selects item 0.
    return ui::Scaffold({
        .key = "tabs",
        .body = ui::PageView({
            .key = "tabPages",
            .controller = state.pageController,
            .pages = std::move(pages),
            // The bar alone moves between the panes.
            .scrollable = false,
        }),
        .bottomBar = ui::BottomTabBar({
            .key = "tabBar",
            .items = {{ui::icons::home, "首页"},
                      {ui::icons::message, "消息"},
                      {ui::icons::person, "我"},
                      {ui::icons::imageSearch, "图文检索"},
                      {ui::icons::explore, "发现"}},
            .currentIndex = std::clamp(state.currentIndex, 0, 4),
            .background = barColor,
            .onTap =
                [dispatch, controller = state.pageController](int i) {
                    // The page view follows the controller and the bar follows currentIndex, so a
                    // tap has to reach both.
                    controller->jumpToPage(i);
                    dispatch(TabsActionCreator::jump(i));
                },
        }),
    });
}

}  // namespace tabs
