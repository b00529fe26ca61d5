/*
 * Converts a colour between one packed ARGB number and four optional channels, and writes a theme
 * with its colour as ordered JSON. ThemeBean::toMap nests what ColorBean::toMap returns. An unset
 * field is written as null, not left out, so the keys and their order stay the same, and the
 * numbers go out as texts.
 */
#include "models/themes/theme_bean.h"

#include <charconv>

namespace theme_bean {

namespace {
nlohmann::ordered_json textOrNull(const std::optional<std::string>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}
nlohmann::ordered_json decimalOrNull(const std::optional<std::int64_t>& v) {
    return v ? nlohmann::ordered_json(std::to_string(*v)) : nlohmann::ordered_json(nullptr);
}
}  // namespace

std::string realText(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    std::string text(buffer, end);
    // The shortest form of 1.0 is "1", which becomes "1.0". An "e" means an exponent, as in
    // "1e+20", and an "n" catches "inf" and "nan"; those stay as they are.
    if (text.find_first_of(".en") == std::string::npos) text += ".0";
    return text;
}

ColorBean ColorBean::fromColor(std::uint32_t argb) {
    ColorBean bean;
    bean.red = (argb >> 16) & 0xFF;
    bean.green = (argb >> 8) & 0xFF;
    bean.blue = argb & 0xFF;
    bean.opacity = static_cast<double>((argb >> 24) & 0xFF) / 255.0;
    return bean;
}

std::uint32_t ColorBean::fromBean(const ColorBean& bean) {
    // An unset channel counts as 0, and only the low eight bits are kept, so 256 becomes 0 instead
    // of spilling into the neighbouring channel.
    const auto channel = [](const std::optional<std::int64_t>& v) {
        return static_cast<std::uint32_t>(v.value_or(0)) & 0xFF;
    };
    // The cast cuts the fraction: opacity 0.5 gives 127.5 and so alpha 127.
    const auto alpha =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(bean.opacity.value_or(0) * 255)) & 0xFF;
    return alpha << 24 | channel(bean.red) << 16 | channel(bean.green) << 8 | channel(bean.blue);
}

nlohmann::ordered_json ColorBean::toMap() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["red"] = decimalOrNull(red);
    map["green"] = decimalOrNull(green);
    map["blue"] = decimalOrNull(blue);
    map["opacity"] = opacity ? nlohmann::ordered_json(realText(*opacity)) : nlohmann::ordered_json(nullptr);
    return map;
}

ThemeBean ThemeBean::defaultTheme() {
    ThemeBean theme;
    theme.themeName = "green";
    // Splits into red 151, green 215, blue 178 and opacity 1.0.
    theme.colorBean = ColorBean::fromColor(0xFF97D7B2);
    theme.themeType = "green";
    return theme;
}

nlohmann::ordered_json ThemeBean::toMap() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["themeName"] = textOrNull(themeName);
    map["colorBean"] = colorBean ? colorBean->toMap() : nlohmann::ordered_json(nullptr);
    map["themeType"] = textOrNull(themeType);
    return map;
}

}  // namespace theme_bean
