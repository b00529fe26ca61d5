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

class ThemeUtils {
  public:
    // The page background colour of the theme in force at `context`: the running application's
    // theme (the toolkit applies one theme to every page), or the toolkit's default before an
    // application runs.
    static std::uint32_t getBackgroundColor(ui::Context& context);

    // Start-up records the theme of the application it attaches.
    static void setApplicationTheme(const ui::Theme& theme);
};
