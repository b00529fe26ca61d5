/*
 * Plain value types that describe how elements look: colours, spacing, alignment, text, borders
 * and gradients. The structs start from usable defaults and compare member by member, so two
 * styles are equal exactly when their fields are. Optional fields keep "not set" apart from a real
 * value such as a transparent colour.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

// ARGB colour, 0xAARRGGBB.
using Color = std::uint32_t;

namespace colors {
// The top byte is the opacity: 0x00 here is invisible, the 0xFF of the colours below is opaque.
// Red, for example, splits into alpha FF, red F4, green 43 and blue 36.
inline constexpr Color transparent = 0x00000000;
inline constexpr Color white = 0xFFFFFFFF;
inline constexpr Color black = 0xFF000000;
inline constexpr Color grey = 0xFF9E9E9E;
inline constexpr Color lightGrey = 0xFFE0E0E0;
inline constexpr Color red = 0xFFF44336;
inline constexpr Color redAccent = 0xFFFF5252;
inline constexpr Color green = 0xFF4CAF50;
inline constexpr Color greenAccent = 0xFF69F0AE;
inline constexpr Color blue = 0xFF2196F3;
inline constexpr Color blueAccent = 0xFF448AFF;
inline constexpr Color orangeAccent = 0xFFFFAB40;
inline constexpr Color purpleAccent = 0xFFE040FB;
inline constexpr Color yellow = 0xFFFFEB3B;
inline constexpr Color amber = 0xFFFFC107;
}  // namespace colors

struct EdgeInsets {
    double left = 0, top = 0, right = 0, bottom = 0;

    static EdgeInsets all(double v) { return {v, v, v, v}; }
    // Each amount goes to both sides of its axis and is not halved: symmetric(8, 4) gives left 8,
    // top 4, right 8, bottom 4.
    static EdgeInsets symmetric(double horizontal, double vertical) {
        return {horizontal, vertical, horizontal, vertical};
    }
    // The doubles are compared exactly, so insets that differ by a rounding error count as
    // different.
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

enum class Alignment {
    topLeft,
    topCenter,
    topRight,
    centerLeft,
    center,
    centerRight,
    bottomLeft,
    bottomCenter,
    bottomRight,
};

enum class FontWeight { normal, medium, semiBold, bold };
enum class TextAlign { start, center, end };

// How a text is drawn. A size of 0 means the theme's default (14).
struct TextStyle {
    double size = 0;
    FontWeight weight = FontWeight::normal;
    // Unset is not the same as colors::transparent: it says that the style names no colour.
    std::optional<Color> color;
    int maxLines = 0;  // 0: as many as needed; otherwise cut with an ellipsis
    bool underline = false;
    bool selectable = false;
    TextAlign align = TextAlign::start;
    // Draw with the traditional-Chinese face instead of the simplified one.
    bool traditional = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct BorderSide {
    double width = 1;
    Color color = colors::lightGrey;
    friend bool operator==(const BorderSide&, const BorderSide&) = default;
};

struct Border {
    std::optional<BorderSide> left, top, right, bottom;

    static Border all(double width, Color color) {
        BorderSide s{width, color};
        return {s, s, s, s};
    }
    // Tests whether a side is present, not whether it is visible; a side of width 0 still counts.
    bool any() const { return left || top || right || bottom; }
    friend bool operator==(const Border&, const Border&) = default;
};

// A linear gradient from top to bottom (vertical) or left to right.
struct Gradient {
    std::vector<Color> colors;
    std::vector<double> stops;  // empty: evenly spread
    bool vertical = true;
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

struct Decoration {
    std::optional<Color> color;
    Border border;
    double radius = 0;
    std::optional<Gradient> gradient;
    friend bool operator==(const Decoration&, const Decoration&) = default;
};

}  // namespace ui
