#pragma once

// Input kinds: text field, form, check box, radio group, date field, drop-down field, pop-up menu
// button.

#include "ui/core/controllers.h"
#include "ui/core/node.h"
#include "ui/core/style.h"
#include "ui/core/value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

namespace kinds {
inline constexpr const char* textField = "textField";
inline constexpr const char* form = "form";
inline constexpr const char* checkbox = "checkbox";
inline constexpr const char* radioGroup = "radioGroup";
inline constexpr const char* dateField = "dateField";
inline constexpr const char* dropdown = "dropdown";
inline constexpr const char* popupMenu = "popupMenu";
}  // namespace kinds

enum class TextInputAction { done, next, search, send, go, newline };
enum class KeyboardType { text, multiline, number, phone, email, url, streetAddress, datetime };

struct TextFieldProps {
    std::string key;
    std::shared_ptr<TextController> controller;
    std::shared_ptr<FocusNode> focusNode;
    std::string label;
    std::string hint;
    std::string leadingIcon;  // one of ui::icons
    std::optional<Color> leadingIconColor;
    bool obscure = false;
    int maxLines = 1;  // more than one: a multi-line field where Enter starts a new line
    bool border = true;
    bool enabled = true;
    bool autofocus = false;
    bool autocorrect = true;
    TextInputAction action = TextInputAction::done;
    KeyboardType keyboard = KeyboardType::text;
    TextStyle style;
    // Returns the error text for a value, or "" when it is acceptable. Run by FormController::validate.
    std::function<std::string(const std::string&)> validator;
    std::function<void(const std::string&)> onChanged;
    // Enter (or the keyboard action) completed the entry.
    std::function<void(const std::string&)> onSubmitted;
};
// changed/submitted carry the text as a Value.
Element TextField(TextFieldProps props);

struct FormProps {
    std::string key;
    std::shared_ptr<FormController> controller;
    Element child;
};
Element Form(FormProps props);

struct CheckboxProps {
    std::string key;
    bool value = false;
    std::string label;  // shown right of the box; a tap on it toggles too
    std::optional<Color> activeColor;
    std::function<void(bool)> onChanged;  // none: disabled
};
Element Checkbox(CheckboxProps props);

// One entry of a radio group, a drop-down field or a pop-up menu.
struct Choice {
    Value value;
    std::string label;
    friend bool operator==(const Choice&, const Choice&) = default;
};

struct RadioGroupProps {
    std::string key;
    std::vector<Choice> options;
    Value selected;
    bool horizontal = true;
    std::optional<Color> activeColor;
    std::function<void(const Value&)> onChanged;
};
Element RadioGroup(RadioGroupProps props);

// A day of the calendar as a date field shows and reports it. It may hold a day that no calendar
// has (the 30th of February): `isReal` tells.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // "yyyy-MM-dd" at the start of `text` (what follows, such as a time of day, is ignored); none
    // when the text does not start with that pattern of digits.
    static std::optional<CalendarDate> parse(std::string_view text);
    // The day exists: a month from 1 to 12 and a day within that month (leap years counted).
    bool isReal() const;
    // "yyyy-MM-dd".
    std::string text() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
    friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

struct DateFieldProps {
    std::string key;
    std::optional<CalendarDate> value;  // none: the field is empty and shows the hint
    std::string hint;
    std::string leadingIcon;  // one of ui::icons
    std::optional<Color> leadingIconColor;
    bool border = true;
    TextStyle style;
    // The days the picker offers.
    CalendarDate firstDate{1900, 1, 1};
    CalendarDate lastDate{2100, 12, 31};
    // Checks the field's value on every build: the error text shown under the field, or "" when the
    // value is acceptable. Nothing else reads it.
    std::function<std::string(const std::optional<CalendarDate>&)> validator;
    // The user chose a day.
    std::function<void(const CalendarDate&)> onChanged;
};
// Children: the error text under the field (empty without one). changed carries the chosen day as
// its "yyyy-MM-dd" text.
Element DateField(DateFieldProps props);

struct DropdownProps {
    std::string key;
    std::vector<Choice> items;
    Value value;  // null: nothing chosen, the hint shows
    std::string hint;
    std::string label;
    std::function<void(const Value&)> onChanged;
};
Element DropdownField(DropdownProps props);

struct PopupMenuProps {
    std::string key;
    std::string icon = "more_vert";  // the button's icon, unless `child` is set
    Element child;
    std::vector<Choice> entries;
    std::optional<Color> color;
    std::string tooltip;
    std::function<void(const Value&)> onSelected;
};
Element PopupMenuButton(PopupMenuProps props);

}  // namespace ui
