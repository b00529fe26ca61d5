#include "ui/core/inputs.h"

namespace ui {

Element TextField(TextFieldProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::textField;
    node->key = std::move(props.key);
    if (props.onChanged)
        node->changed = [f = take(props.onChanged)](const Value& v) { f(*v.get<std::string>()); };
    if (props.onSubmitted) {
        node->submitted = [f = take(props.onSubmitted)](const Value& v) { f(*v.get<std::string>()); };
    }
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element Form(FormProps props) {
    Element child = std::move(props.child);
    std::string key = std::move(props.key);
    return makeElement(kinds::form, std::move(props), {std::move(child)}, std::move(key));
}

Element Checkbox(CheckboxProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::checkbox;
    node->key = std::move(props.key);
    node->text = props.label;
    if (props.onChanged) {
        node->changed = [f = take(props.onChanged)](const Value& v) { f(v.is<bool>() && *v.get<bool>()); };
        // A tap toggles the box.
        node->tapped = [changed = node->changed, value = props.value] { changed(Value(!value)); };
    }
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element RadioGroup(RadioGroupProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::radioGroup;
    node->key = std::move(props.key);
    node->changed = take(props.onChanged);
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element DropdownField(DropdownProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::dropdown;
    node->key = std::move(props.key);
    node->changed = take(props.onChanged);
    node->props = std::move(props);
    return makeElement(std::move(node));
}

Element PopupMenuButton(PopupMenuProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::popupMenu;
    node->key = std::move(props.key);
    node->children = {std::move(props.child)};
    node->changed = take(props.onSelected);
    node->props = std::move(props);
    return makeElement(std::move(node));
}

}  // namespace ui
