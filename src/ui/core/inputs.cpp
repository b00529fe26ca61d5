#include "ui/core/inputs.h"

namespace ui {

Element TextField(TextFieldProps props) {
    return buildElement(kinds::textField, std::move(props), [](Node& node, auto& p) {
        if (p.onChanged) node.changed = [f = take(p.onChanged)](const Value& v) { f(*v.get<std::string>()); };
        if (p.onSubmitted) {
            node.submitted = [f = take(p.onSubmitted)](const Value& v) { f(*v.get<std::string>()); };
        }
    });
}

Element Form(FormProps props) {
    Element child = std::move(props.child);
    std::string key = std::move(props.key);
    return makeElement(kinds::form, std::move(props), {std::move(child)}, std::move(key));
}

Element Checkbox(CheckboxProps props) {
    return buildElement(kinds::checkbox, std::move(props), [](Node& node, auto& p) {
        node.text = p.label;
        if (p.onChanged) {
            node.changed = [f = take(p.onChanged)](const Value& v) { f(v.is<bool>() && *v.get<bool>()); };
            // A tap toggles the box.
            node.tapped = [changed = node.changed, value = p.value] { changed(Value(!value)); };
        }
    });
}

Element RadioGroup(RadioGroupProps props) {
    return buildElement(kinds::radioGroup, std::move(props),
                        [](Node& node, auto& p) { node.changed = take(p.onChanged); });
}

Element DropdownField(DropdownProps props) {
    return buildElement(kinds::dropdown, std::move(props),
                        [](Node& node, auto& p) { node.changed = take(p.onChanged); });
}

Element PopupMenuButton(PopupMenuProps props) {
    return buildElement(kinds::popupMenu, std::move(props), [](Node& node, auto& p) {
        node.children = {std::move(p.child)};
        node.changed = take(p.onSelected);
    });
}

}  // namespace ui
