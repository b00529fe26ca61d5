#pragma once

// The gradient submit button of the account screens.

#include "ui/core/node.h"
#include "ui/core/style.h"

#include <string>

class SubmitButton {
  public:
    SubmitButton(std::string text, ui::Callback onTap, ui::Color topColor, ui::Color bottomColor);

    // A box 300 wide, corner radius 30, filled top to bottom from the top to the bottom colour, with
    // the text white at 20 points in its centre. A tap anywhere on it calls the handler.
    ui::Element build() const;
    operator ui::Element() const { return build(); }

  private:
    std::string text_;
    ui::Callback onTap_;
    ui::Color topColor_;
    ui::Color bottomColor_;
};
