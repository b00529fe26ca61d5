#pragma once

// Page-level kinds: app bar, scaffold, navigation view (title bar and a pane of icon-and-label
// items), bottom tab bar, toggle-tab strip and page view.

#include "ui/core/controllers.h"
#include "ui/core/node.h"
#include "ui/core/style.h"

#include <functional>

namespace ui {

namespace kinds {
inline constexpr const char* appBar = "appBar";
inline constexpr const char* scaffold = "scaffold";
inline constexpr const char* navigationView = "navigationView";
inline constexpr const char* bottomTabBar = "bottomTabBar";
inline constexpr const char* toggleTabs = "toggleTabs";
inline constexpr const char* pageView = "pageView";
}  // namespace kinds

struct AppBarProps {
    Element title;
    Element leading;  // unset: a back button when the page can go back
    std::vector<Element> actions;
    std::optional<Color> background;  // unset: the theme's app-bar colours
    std::optional<Color> foreground;
    bool automaticallyImplyLeading = true;
    bool centerTitle = false;
    double height = 56;
};
// Children: title, leading, then the actions.
Element AppBar(AppBarProps props);

struct ScaffoldProps {
    std::string key;
    Element appBar;
    Element body;
    Element floatingActionButton;
    Element bottomBar;
    std::optional<Color> background;  // unset: the theme's page background
};
// Children: appBar, body, floatingActionButton, bottomBar.
Element Scaffold(ScaffoldProps props);

struct NavItem {
    std::string icon;
    std::string label;
    friend bool operator==(const NavItem&, const NavItem&) = default;
};

struct NavigationViewProps {
    std::string key;
    Element title;  // shown in the title bar
    std::vector<NavItem> items;
    int selected = 0;
    double iconSize = 24;
    double paneWidth = 200;
    std::function<void(int)> onSelected;
    Element body;
};
// Children: title, body. changed carries the chosen item's index.
Element NavigationView(NavigationViewProps props);

struct BottomTabBarProps {
    std::string key;
    std::vector<NavItem> items;
    int currentIndex = 0;
    std::optional<Color> background;
    std::optional<Color> selectedColor;
    std::function<void(int)> onTap;
};
Element BottomTabBar(BottomTabBarProps props);

struct ToggleTabsProps {
    std::string key;
    std::vector<std::string> labels;
    // The selection: the controller when set, otherwise `selected`.
    std::shared_ptr<SelectionController> controller;
    int selected = 0;
    TextStyle style;
    TextStyle selectedStyle;
    std::optional<Color> selectedBackground;
    std::function<void(int)> onChanged;
};
Element ToggleTabs(ToggleTabsProps props);

struct PageViewProps {
    std::string key;
    std::shared_ptr<PageController> controller;
    std::vector<Element> pages;
    bool scrollable = true;  // the user may move between pages by dragging or with a sideways wheel
    std::function<void(int)> onPageChanged;
};
// Shows the controller's page. Pages wrapped in KeepAlive keep their widgets (and state) while
// another page is shown; the others are rebuilt when they come back.
Element PageView(PageViewProps props);

}  // namespace ui
