/*
 * Builds a gradient button as a tap detector around a decorated container around the text.
 */
#include "pages/widgets/submit_button.h"

#include "ui/core/ui.h"

SubmitButton::SubmitButton(std::string text, ui::Callback onTap, ui::Color topColor, ui::Color bottomColor)
    : text_(std::move(text)), onTap_(std::move(onTap)), topColor_(topColor), bottomColor_(bottomColor) {}

// The stored text and handler are copied into the new element, not moved, so build() can be called
// again on the same button. An empty handler is passed on as it is and does not change the look.
ui::Element SubmitButton::build() const {
    return ui::GestureDetector({
        .child = ui::Container({
            .child =
                ui::Text(text_, {.size = 20, .color = ui::colors::white, .align = ui::TextAlign::center}),
            .width = 300,
            .padding = {.left = 100, .top = 5, .right = 100, .bottom = 5},
            .alignment = ui::Alignment::center,
            .decoration = {.radius = 30,
                           .gradient = ui::Gradient{.colors = {topColor_, bottomColor_},
                                                    .stops = {0.0, 1.0},
                                                    .vertical = true}},
        }),
        .onTap = onTap_,
    });
}
