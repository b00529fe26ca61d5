#include "pages/widgets/button.h"

#include "ui/core/ui.h"

namespace {

// The toolkit's minimum touch size.
constexpr double kMinTouch = 48;

// A text label takes the button's text colour; other labels are shown as they are.
ui::Element colouredLabel(const ui::Element& label, ui::Color color) {
    if (ui::kindOf(label) != ui::kinds::text) return label;
    ui::TextStyle style = label.node()->get<ui::TextStyle>();
    style.color = color;
    return ui::Keyed(label.node()->key, ui::Text(label.node()->text, style));
}

}  // namespace

Button::Button(ui::Element label, ui::Color backgroundColor, ui::Callback onPressed, ui::Color textColor)
    : label_(std::move(label)),
      backgroundColor_(backgroundColor),
      onPressed_(std::move(onPressed)),
      textColor_(textColor) {}

ui::Element Button::build() const {
    const bool enabled = static_cast<bool>(onPressed_);
    ui::Element box = ui::Container({
        .child = colouredLabel(label_, enabled ? textColor_ : disabledTextColor),
        .height = height,
        .padding = ui::EdgeInsets::symmetric(16, 0),
        // Aligned content makes the box take the full width available.
        .alignment = ui::Alignment::center,
        .decoration = {.color = enabled ? backgroundColor_ : disabledBackgroundColor, .radius = borderRadius},
    });
    // The tap area reaches the minimum touch height above and below the 38-high box where its place
    // has the room; in less (the registration page's 40-high switch bar) the box stays in its
    // middle, whole.
    ui::Element area = ui::Container({
        .child = box,
        .padding = ui::EdgeInsets::symmetric(0, (kMinTouch - height) / 2),
        .alignment = ui::Alignment::center,
    });
    if (!enabled) return area;
    return ui::GestureDetector({.child = area, .onTap = onPressed_});
}
