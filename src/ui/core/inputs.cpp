/*
 * Turns the property record of each input into a Node. Most builders go through buildElement,
 * whose lambda moves callbacks into the node's slots before the rest of the record is stored as
 * props, so changes arrive as a Value. Text, flag and date callbacks are wrapped to unpack that
 * Value, while choice inputs take it as it is. CalendarDate carries dates across: text() writes
 * the field's value and parse() reads the chosen day back.
 */
#include "ui/core/inputs.h"

#include "ui/core/content.h"

#include <cstdio>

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
    // Child and key leave the record first: props is moved in the same call below, and the order
    // in which arguments are evaluated is not fixed.
    Element child = std::move(props.child);
    std::string key = std::move(props.key);
    return makeElement(kinds::form, std::move(props), {std::move(child)}, std::move(key));
}

Element Checkbox(CheckboxProps props) {
    return buildElement(kinds::checkbox, std::move(props), [](Node& node, auto& p) {
        node.text = p.label;
        if (p.onChanged) {
            // A Value that holds no bool counts as false.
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

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
    // Exactly four, two and two digits, joined by "-".
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    // The length check covers index 9, the last one read here. "2020-02-30" gives 2020, 2 and 30:
    // only digits are checked, and the day itself is left to isReal.
    const auto year = number(0, 4);
    const auto month = number(5, 2);
    const auto day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    // A further digit would make it another pattern ("2020-01-011").
    if (text.size() > 10 && text[10] >= '0' && text[10] <= '9') return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

bool CalendarDate::isReal() const {
    if (month < 1 || month > 12 || day < 1) return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The range check above keeps the index within 0 to 11. February 2000 gets 29 days (divisible
    // by 400), February 1900 only 28.
    const int last = month == 2 && leap ? 29 : kDays[month - 1];
    return day <= last;
}

std::string CalendarDate::text() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

Element DateField(DateFieldProps props) {
    return buildElement(kinds::dateField, std::move(props), [](Node& node, auto& p) {
        // Runs for an unset value too, so a validator can demand a date.
        const std::string error = p.validator ? p.validator(p.value) : std::string();
        node.text = p.value ? p.value->text() : std::string();
        // One slot either way; without an error it holds an empty Element.
        node.children = {error.empty() ? Element() : Text(error, {.size = 12, .color = 0xFFD32F2F})};
        if (p.onChanged) {
            node.changed = [f = take(p.onChanged)](const Value& v) {
                const auto* text = v.get<std::string>();
                if (!text) return;
                // Text that does not parse is dropped without a call.
                if (const auto day = CalendarDate::parse(*text)) f(*day);
            };
        }
        p.validator = nullptr;
    });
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
