#pragma once

// The progress circle kind: a ring that fills clockwise from the top as a value goes from 0 to 1.

#include "ui/core/node.h"
#include "ui/core/style.h"

#include <optional>
#include <string>

namespace ui {

namespace kinds {
inline constexpr const char* progressCircle = "progressCircle";
}  // namespace kinds

struct ProgressCircleProps {
    std::string key;
    double value = 0;  // clamped to 0..1; 0 shows the empty ring
    double strokeWidth = 4;
    std::optional<Color> color;  // unset: the theme's primary colour
    Color trackColor = colors::lightGrey;
    friend bool operator==(const ProgressCircleProps&, const ProgressCircleProps&) = default;
};

// Fills the box it is put in (a sized box, as a rule), always round.
Element ProgressCircle(ProgressCircleProps props);

}  // namespace ui
