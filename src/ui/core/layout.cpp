/*
 * Packs layout options into Nodes: element-valued options become children, a key goes to the node
 * and the rest is stored as props. Props must be read back with the exact type stored here, since
 * Node::get throws for another: Row and Column share FlexOptions, and Padding stores a bare
 * EdgeInsets. Builders with a single child make one slot even when that child is empty. Card and
 * GestureDetector use buildElement because they have callbacks to move into slots.
 */
#include "ui/core/layout.h"

namespace ui {

namespace {
Element flex(const char* kind, std::vector<Element> children, FlexOptions options) {
    // The key has to leave before options is copied into the props, as the node carries it.
    std::string key = std::move(options.key);
    return makeElement(kind, options, std::move(children), std::move(key));
}
}  // namespace

Element Row(std::vector<Element> children, FlexOptions options) {
    return flex(kinds::row, std::move(children), std::move(options));
}

Element Column(std::vector<Element> children, FlexOptions options) {
    return flex(kinds::column, std::move(children), std::move(options));
}

Element Stack(std::vector<Element> children, StackOptions options) {
    std::string key = std::move(options.key);
    return makeElement(kinds::stack, options, std::move(children), std::move(key));
}

Element Positioned(PositionedProps props) {
    // Taken out before the call, which moves props as well and may evaluate its arguments in
    // another order.
    Element child = std::move(props.child);
    return makeElement(kinds::positioned, std::move(props), {std::move(child)});
}

Element Padding(EdgeInsets padding, Element child) {
    return makeElement(kinds::padding, padding, {std::move(child)});
}

Element SizedBox(std::optional<double> width, std::optional<double> height, Element child) {
    return makeElement(kinds::sizedBox, SizedBoxProps{width, height}, {std::move(child)});
}

Element Expanded(Element child, int flex) {
    return makeElement(kinds::expanded, ExpandedProps{flex}, {std::move(child)});
}

Element Spacer(int flex) {
    // Yields an expanded node whose one slot is empty; there is no kind of its own to handle.
    return Expanded({}, flex);
}

Element Center(Element child) {
    return Align(Alignment::center, std::move(child));
}

Element Align(Alignment alignment, Element child) {
    return makeElement(kinds::align, AlignProps{alignment}, {std::move(child)});
}

Element Wrap(std::vector<Element> children, WrapOptions options) {
    std::string key = std::move(options.key);
    return makeElement(kinds::wrap, options, std::move(children), std::move(key));
}

Element ScrollView(ScrollViewProps props) {
    Element child = std::move(props.child);
    std::string key = std::move(props.key);
    return makeElement(kinds::scrollView, std::move(props), {std::move(child)}, std::move(key));
}

Element Container(ContainerProps props) {
    Element child = std::move(props.child);
    std::string key = std::move(props.key);
    // A set color wins over decoration.color. The reset after it leaves the decoration as the one
    // place to read the colour from.
    if (props.color) props.decoration.color = props.color;
    props.color.reset();
    return makeElement(kinds::container, std::move(props), {std::move(child)}, std::move(key));
}

Element Card(CardProps props) {
    return buildElement(kinds::card, std::move(props), [](Node& node, auto& p) {
        node.children = {std::move(p.child)};
        // Without an onTap the slot stays empty, so a card that takes taps can be told from one
        // that does not.
        node.tapped = take(p.onTap);
    });
}

Element Divider(DividerProps props) {
    return makeElement(kinds::divider, props);
}

Element GestureDetector(GestureProps props) {
    return buildElement(kinds::gesture, std::move(props), [](Node& node, auto& p) {
        node.children = {std::move(p.child)};
        node.tapped = take(p.onTap);
        node.doubleTapped = take(p.onDoubleTap);
        node.longPressed = take(p.onLongPress);
    });
}

Element KeepAlive(Element child) {
    // monostate stands for "no properties"; asking this node for any other type through propsIf
    // gives null.
    return makeElement(kinds::keepAlive, std::monostate{}, {std::move(child)});
}

}  // namespace ui
