#pragma once

// Button kinds: text button, icon button, raised button, floating action button. A button without a
// press handler is disabled.

#include "ui/core/node.h"
#include "ui/core/style.h"

namespace ui {

namespace kinds {
inline constexpr const char* textButton = "textButton";
inline constexpr const char* iconButton = "iconButton";
inline constexpr const char* raisedButton = "raisedButton";
inline constexpr const char* fab = "floatingActionButton";
}  // namespace kinds

struct ButtonProps {
    std::string key;
    Element child;                    // the label, as a rule a Text
    std::string icon;                 // a leading icon (raised and floating buttons), one of ui::icons
    Callback onPressed;               // none: disabled
    std::optional<Color> color;       // label colour
    std::optional<Color> background;  // fill (raised and floating buttons)
    double iconSize = 0;
    std::string tooltip;
};

Element TextButton(ButtonProps props);
Element TextButton(std::string label, Callback onPressed);
Element RaisedButton(ButtonProps props);
Element FloatingActionButton(ButtonProps props);

struct IconButtonProps {
    std::string key;
    std::string icon;
    Callback onPressed;
    std::optional<Color> color;
    double size = 0;
    std::string tooltip;
};
Element IconButton(IconButtonProps props);

}  // namespace ui
