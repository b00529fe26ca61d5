#pragma once

// Lists and grids. A ListView is virtual: it keeps only a row count and a row builder, and the
// renderer builds the rows it shows.

#include "ui/core/controllers.h"
#include "ui/core/layout.h"
#include "ui/core/node.h"

#include <functional>

namespace ui {

namespace kinds {
inline constexpr const char* listView = "listView";
inline constexpr const char* grid = "grid";
}  // namespace kinds

using RowBuilder = std::function<Element(int index)>;

struct ListOptions {
    std::string key;
    std::shared_ptr<ScrollController> controller;
    std::optional<double> itemExtent;  // every row this high; unset: rows are measured
    EdgeInsets padding;
    bool scrollable = true;  // false: as tall as its rows, for lists inside a scroll view
    Axis axis = Axis::vertical;
};

struct ListViewProps {
    int count = 0;
    RowBuilder builder;
    std::shared_ptr<ScrollController> controller;
    std::optional<double> itemExtent;
    EdgeInsets padding;
    bool scrollable = true;
    Axis axis = Axis::vertical;
};

Element ListView(int count, RowBuilder builder, ListOptions options = {});
// A list of fixed rows, as convenient for short lists.
Element ListView(std::vector<Element> rows, ListOptions options = {});

struct GridProps {
    std::string key;
    int columns = 2;
    std::vector<Element> children;
    double childAspectRatio = 1;  // width / height of a cell, unless its child needs more height
    double mainAxisSpacing = 0;
    double crossAxisSpacing = 0;
    EdgeInsets padding;
    bool scrollable = false;
};
Element GridView(GridProps props);

}  // namespace ui
