#pragma once

// Layout kinds: row, column, stack with positioned children, padding, sized box, expanded, centre,
// align, wrap, scroll view, container (decorated box), card, divider, gesture detector, keep-alive.

#include "ui/core/controllers.h"
#include "ui/core/node.h"
#include "ui/core/style.h"

#include <optional>
#include <vector>

namespace ui {

namespace kinds {
inline constexpr const char* empty = "empty";
inline constexpr const char* row = "row";
inline constexpr const char* column = "column";
inline constexpr const char* stack = "stack";
inline constexpr const char* positioned = "positioned";
inline constexpr const char* padding = "padding";
inline constexpr const char* sizedBox = "sizedBox";
inline constexpr const char* expanded = "expanded";
inline constexpr const char* align = "align";  // centre is an align at the centre
inline constexpr const char* wrap = "wrap";
inline constexpr const char* scrollView = "scrollView";
inline constexpr const char* container = "container";
inline constexpr const char* card = "card";
inline constexpr const char* divider = "divider";
inline constexpr const char* gesture = "gesture";
inline constexpr const char* keepAlive = "keepAlive";
}  // namespace kinds

enum class MainAxisAlignment { start, center, end, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, center, end, stretch };
enum class Axis { vertical, horizontal };

struct FlexOptions {
    std::string key;
    MainAxisAlignment mainAxis = MainAxisAlignment::start;
    CrossAxisAlignment crossAxis = CrossAxisAlignment::center;
    bool mainAxisMin = false;  // take only the space the children need along the main axis
    double spacing = 0;
    friend bool operator==(const FlexOptions&, const FlexOptions&) = default;
};

Element Row(std::vector<Element> children, FlexOptions options = {});
Element Column(std::vector<Element> children, FlexOptions options = {});

// Children lie on top of each other, the first at the bottom; Positioned children are placed by
// their edges, others at `alignment`.
struct StackOptions {
    std::string key;
    Alignment alignment = Alignment::topLeft;
    bool fill = false;  // non-positioned children fill the stack
    friend bool operator==(const StackOptions&, const StackOptions&) = default;
};
Element Stack(std::vector<Element> children, StackOptions options = {});

struct PositionedProps {
    std::optional<double> left, top, right, bottom, width, height;
    Element child;
};
Element Positioned(PositionedProps props);

Element Padding(EdgeInsets padding, Element child);

struct SizedBoxProps {
    std::optional<double> width, height;  // unset: as the child needs
    friend bool operator==(const SizedBoxProps&, const SizedBoxProps&) = default;
};
Element SizedBox(std::optional<double> width, std::optional<double> height, Element child = {});

struct ExpandedProps {
    int flex = 1;
    friend bool operator==(const ExpandedProps&, const ExpandedProps&) = default;
};
// Takes a share of the free space of its row or column.
Element Expanded(Element child, int flex = 1);
// Free space in a row or column.
Element Spacer(int flex = 1);

struct AlignProps {
    Alignment alignment = Alignment::center;
    friend bool operator==(const AlignProps&, const AlignProps&) = default;
};
Element Center(Element child);
Element Align(Alignment alignment, Element child);

struct WrapOptions {
    std::string key;
    double spacing = 0;
    double runSpacing = 0;
    friend bool operator==(const WrapOptions&, const WrapOptions&) = default;
};
// Lays its children out in lines, wrapping over as many lines as needed.
Element Wrap(std::vector<Element> children, WrapOptions options = {});

struct ScrollViewProps {
    std::string key;
    Element child;
    std::shared_ptr<ScrollController> controller;
    Axis axis = Axis::vertical;
    EdgeInsets padding;
    // As tall (wide) as its content where it is given the room, as in a dialog that sizes to what
    // it shows; it scrolls only what does not fit. Otherwise it takes the space it is given.
    bool shrinkWrap = false;
};
Element ScrollView(ScrollViewProps props);

struct ContainerProps {
    std::string key;
    Element child;
    std::optional<double> width, height;
    EdgeInsets padding;
    EdgeInsets margin;
    std::optional<Alignment> alignment;  // set: the child is placed inside the box at it
    Decoration decoration;
    // Shorthand for decoration.color.
    std::optional<Color> color;
};
// A box of a size, colour, border, corner radius or gradient around its child.
Element Container(ContainerProps props);

struct CardProps {
    std::string key;
    Element child;
    EdgeInsets margin = EdgeInsets::all(4);
    double radius = 4;
    std::optional<Color> color;
    double elevation = 1;
    Callback onTap;
};
Element Card(CardProps props);

struct DividerProps {
    double thickness = 1;
    double space = 16;  // height (or width) the divider takes
    Color color = 0xFFE0E0E0;
    bool vertical = false;
    double indent = 0;
    friend bool operator==(const DividerProps&, const DividerProps&) = default;
};
Element Divider(DividerProps props = {});

struct GestureProps {
    std::string key;
    Element child;
    Callback onTap;
    Callback onDoubleTap;
    Callback onLongPress;
};
Element GestureDetector(GestureProps props);

// Keeps its child alive while a page view shows another page.
Element KeepAlive(Element child);

}  // namespace ui
