#include "ui/core/pages.h"

namespace ui {

Element AppBar(AppBarProps props) {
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
    if (!f) return {};
    return [f = std::move(f)](const Value& v) {
        if (auto i = v.get<std::int64_t>()) f(static_cast<int>(*i));
    };
}
}  // namespace

Element NavigationView(NavigationViewProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::navigationView;
    node->key = std::move(props.key);
    node->children = {std::move(props.title), std::move(props.body)};
    node->changed = indexCallback(take(props.onSelected));
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element BottomTabBar(BottomTabBarProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::bottomTabBar;
    node->key = std::move(props.key);
    node->changed = indexCallback(take(props.onTap));
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element ToggleTabs(ToggleTabsProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::toggleTabs;
    node->key = std::move(props.key);
    auto onChanged = indexCallback(take(props.onChanged));
    // The strip's own controller follows the choice before the page hears of it.
    node->changed = [controller = props.controller, onChanged](const Value& v) {
        if (auto i = v.get<std::int64_t>(); i && controller) controller->select(static_cast<int>(*i));
        if (onChanged) onChanged(v);
    };
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element PageView(PageViewProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::pageView;
    node->key = std::move(props.key);
    node->children = std::move(props.pages);
    props.pages.clear();
    node->changed = indexCallback(take(props.onPageChanged));
    node->props = std::move(props);
    return makeElement(std::move(node));
}

}  // namespace ui
