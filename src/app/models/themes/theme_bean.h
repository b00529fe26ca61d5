#pragma once

// The current theme: a name, one colour and a type. Held in the app-wide store and written to
// the preferences as JSON (never read back).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace theme_bean {

// A colour split into its channels; opacity is 0.0 to 1.0.
class ColorBean {
  public:
    std::optional<std::int64_t> red;
    std::optional<std::int64_t> green;
    std::optional<std::int64_t> blue;
    std::optional<double> opacity;

    // ARGB colour: alpha in the top byte, then red, green and blue.
    static ColorBean fromColor(std::uint32_t argb);
    static std::uint32_t fromBean(const ColorBean& bean);

    // "red", "green", "blue", "opacity" as decimal texts, in this order.
    nlohmann::ordered_json toMap() const;

    bool operator==(const ColorBean&) const = default;
};

class ThemeBean {
  public:
    std::optional<std::string> themeName;
    std::optional<ColorBean> colorBean;
    std::optional<std::string> themeType;

    // "green": colour 0xFF97D7B2, type "green".
    static ThemeBean defaultTheme();

    // "themeName", "colorBean", "themeType", in this order.
    nlohmann::ordered_json toMap() const;

    bool operator==(const ThemeBean&) const = default;
};

// The decimal text of a real number with at least one digit after the point ("1.0", "0.5").
std::string realText(double value);

}  // namespace theme_bean

using theme_bean::ColorBean;
using theme_bean::ThemeBean;
