#pragma once

// The rounded button of the account screens, with a disabled look when it has no press handler.

#include "ui/core/node.h"
#include "ui/core/style.h"

enum class ButtonShape { Fillet };

class Button {
  public:
    static constexpr double borderRadius = 15;
    static constexpr double height = 38;
    static constexpr ui::Color disabledTextColor = 0xFFD4E2FA;
    static constexpr ui::Color disabledBackgroundColor = 0xFF96BBFA;

    // Without `onPressed` the button is disabled: it ignores presses and shows the disabled colours.
    Button(ui::Element label, ui::Color backgroundColor, ui::Callback onPressed, ui::Color textColor);

    ui::Element build() const;
    operator ui::Element() const { return build(); }

    ButtonShape shape() const { return shape_; }

  private:
    ui::Element label_;
    ui::Color backgroundColor_;
    ui::Callback onPressed_;
    ui::Color textColor_;
    ButtonShape shape_ = ButtonShape::Fillet;
};
