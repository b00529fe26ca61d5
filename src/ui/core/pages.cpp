/*
 * Builds page-level nodes whose children sit in fixed slots, so an unset part leaves an empty
 * Element instead of shifting the others. Choices of a tab, item or page come back through changed
 * as a 64-bit whole number, which indexCallback turns into the int the page's callback expects.
 */
#include "ui/core/pages.h"

namespace ui {

Element AppBar(AppBarProps props) {
    // Title and leading hold slots 0 and 1 even when unset, so the actions start at index 2.
    std::vector<Element> children{std::move(props.title), std::move(props.leading)};
    for (auto& a : props.actions) children.push_back(std::move(a));
    props.actions.clear();
    return makeElement(kinds::appBar, std::move(props), std::move(children));
}

Element Scaffold(ScaffoldProps props) {
    std::vector<Element> children{std::move(props.appBar), std::move(props.body),
                                  std::move(props.floatingActionButton), std::move(props.bottomBar)};
    std::string key = std::move(props.key);
    return makeElement(kinds::scaffold, std::move(props), std::move(children), std::move(key));
}

namespace {
ValueCallback indexCallback(std::function<void(int)> f) {
    // An empty callback stays empty instead of being wrapped, so callers can still test for it.
    if (!f) return {};
    return [f = std::move(f)](const Value& v) {
        // A Value of another type is ignored.
        if (auto i = v.get<std::int64_t>()) f(static_cast<int>(*i));
    };
}
}  // namespace

Element NavigationView(NavigationViewProps props) {
    return buildElement(kinds::navigationView, std::move(props), [](Node& node, auto& p) {
        node.children = {std::move(p.title), std::move(p.body)};
        node.changed = indexCallback(take(p.onSelected));
    });
}

Element BottomTabBar(BottomTabBarProps props) {
    return buildElement(kinds::bottomTabBar, std::move(props),
                        [](Node& node, auto& p) { node.changed = indexCallback(take(p.onTap)); });
}

Element ToggleTabs(ToggleTabsProps props) {
    return buildElement(kinds::toggleTabs, std::move(props), [](Node& node, auto& p) {
        auto onChanged = indexCallback(take(p.onChanged));
        // The strip's own controller follows the choice before the page hears of it.
        node.changed = [controller = p.controller, onChanged](const Value& v) {
            // The controller is shared with the props and follows the choice even when no
            // onChanged is set.
            if (auto i = v.get<std::int64_t>(); i && controller) controller->select(static_cast<int>(*i));
            // Calling an empty std::function would throw.
            if (onChanged) onChanged(v);
        };
    });
}

Element PageView(PageViewProps props) {
    return buildElement(kinds::pageView, std::move(props), [](Node& node, auto& p) {
        node.children = std::move(p.pages);
        // The pages now live in the children, in page order; the props keep none.
        p.pages.clear();
        node.changed = indexCallback(take(p.onPageChanged));
    });
}

}  // namespace ui
