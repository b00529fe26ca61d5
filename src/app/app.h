#pragma once

// The application object and the route table: every named page of the module, each enhanced once
// (connection to the app-wide store, view and adapter wrappers, lifecycle printing).

#include "framework/page.h"
#include "global_store/global_base_state.h"
#include "global_store/state.h"
#include "global_store/store.h"
#include "ui/core/runtime.h"

#include <memory>
#include <string>
#include <type_traits>

// The application object start-up attaches: title, theme, the home page "windtab_page" (built
// here, once, without arguments) and the route generator every named navigation goes through.
ui::Application createApp();

namespace app {

// The 46 routes in registration order, each page made and enhanced when its route is first asked
// for. createApp serves navigations from it.
std::shared_ptr<fw::PageRoutes> buildRoutes();

// The update of a connected page on every app-wide dispatch (and once when it is created): a clone
// with the app-wide user and no theme colour. Nothing is compared first.
template <typename S>
std::shared_ptr<S> connectGlobalState(const std::shared_ptr<S>& page,
                                      const std::shared_ptr<GlobalState>& global) {
    if constexpr (fw::HasClone<S>) {
        auto next = std::shared_ptr<S>(page->clone());
        next->themeColor.reset();
        next->userInfo = global->userInfo;
        return next;
    } else {
        return page;
    }
}

// Whether a connected page's update changed what it mirrors: the update clones the page and sets
// only these, so when they are as they were the page shows the same.
inline bool mirrorsTheSame(const GlobalBaseState& before, const GlobalBaseState& after) {
    return before.userInfo == after.userInfo && before.themeColor == after.themeColor;
}

// A page of the route table as its route makes it, the first time the route is asked for: a page
// whose state mirrors the app-wide user is connected to the app-wide store.
template <typename P>
fw::AnyPage makePage() {
    P page;
    using S = typename P::State;
    if constexpr (std::is_base_of_v<GlobalBaseState, S>) {
        page.template connectExtraStore<GlobalState>(
            GlobalStore::store(), &connectGlobalState<S>,
            [](const S& before, const S& after) { return mirrorsTheSame(before, after); });
    }
    return fw::namedPage(std::move(page));
}

// Registers a page under its route. The table's pages are made in units of their own
// (route_pages.h), so that no unit holds every page.
template <typename P>
void route(fw::PageRoutes& routes, std::string name) {
    routes.addMade(std::move(name), &makePage<P>);
}

// Prints "<PageType> Lifecycle.<event> " for every lifecycle event that reaches a page's effects.
fw::EffectMiddleware _pageAnalyticsMiddleware();

// The wrappers under which a failing view shows an empty 0x0 element, a failing adapter no rows
// and a failing row an empty 0x0 element; nothing is reported.
ui::Element containView(const std::function<ui::Element()>& view);
int containAdapter(const std::function<int()>& build);

// Applies the enhancers every page of the route table runs under (the table's step when a page is
// made).
void enhance(const fw::AnyPage& page);

}  // namespace app
