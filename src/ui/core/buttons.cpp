/*
 * Builds button elements by handing the props to buildElement with a function that moves the child
 * and the press handler onto the node. The buttons with a child share one helper and differ only
 * in their kind.
 */
#include "ui/core/buttons.h"

#include "ui/core/content.h"

namespace ui {

namespace {
Element button(const char* kind, ButtonProps props) {
    return buildElement(kind, std::move(props), [](Node& node, ButtonProps& p) {
        node.children = {std::move(p.child)};
        node.tapped = take(p.onPressed);
    });
}
}  // namespace

Element TextButton(ButtonProps props) {
    return button(kinds::textButton, std::move(props));
}

Element TextButton(std::string label, Callback onPressed) {
    return TextButton({.child = Text(std::move(label)), .onPressed = std::move(onPressed)});
}

Element RaisedButton(ButtonProps props) {
    return button(kinds::raisedButton, std::move(props));
}

Element FloatingActionButton(ButtonProps props) {
    return button(kinds::fab, std::move(props));
}

// Sets no children, because the icon is a name in the props and not an element.
Element IconButton(IconButtonProps props) {
    return buildElement(kinds::iconButton, std::move(props),
                        [](Node& node, auto& p) { node.tapped = take(p.onPressed); });
}

}  // namespace ui
