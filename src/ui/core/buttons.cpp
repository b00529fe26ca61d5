#include "ui/core/buttons.h"

#include "ui/core/content.h"

namespace ui {

namespace {
Element button(const char* kind, ButtonProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kind;
    node->key = std::move(props.key);
    node->children = {std::move(props.child)};
    node->tapped = take(props.onPressed);
    node->props = std::move(props);
    return makeElement(std::move(node));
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

Element IconButton(IconButtonProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::iconButton;
    node->key = std::move(props.key);
    node->tapped = take(props.onPressed);
    node->props = std::move(props);
    return makeElement(std::move(node));
}

}  // namespace ui
