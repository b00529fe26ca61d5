#pragma once

// Derives the toolkit's theme data from the theme's one colour.

#include "models/themes/theme_bean.h"
#include "ui/core/runtime.h"

#include <cstdint>

struct AppBarTheme {
    double elevation = 0;
    std::uint32_t iconColor = 0xFFFFFFFF;
    std::uint32_t backgroundColor = 0;
};

class ThemeUtil {
  public:
    static ThemeUtil& getInstance();

    // Primary colour, its light and dark variants and an app bar in it with white icons;
    // everything else as the toolkit has it. Built anew on every call.
    ui::Theme getTheme(const ThemeBean& theme) const;
    AppBarTheme getAppBarTheme(std::uint32_t background, std::uint32_t iconColor) const;
    // Opaque; each channel + 30 while that stays below 255.
    std::uint32_t getLightColor(std::uint32_t argb) const;
    // Opaque; each channel - 20 while that stays above 0.
    std::uint32_t getDarkColor(std::uint32_t argb) const;

  private:
    ThemeUtil() = default;
};
