/*
 * Derives a full toolkit theme from one ARGB colour by shifting its red, green and blue channels,
 * and keeps the running application's theme in one process-wide static. ThemeUtil only computes,
 * while ThemeUtils writes and reads that static.
 */
#include "common/utilites/theme_util.h"

namespace {

// Walks red, green and blue, handing each to `step` as 0 to 255. The result is masked to a byte,
// so it cannot spill into a neighbouring channel. The input's alpha is ignored.
template <typename Step>
std::uint32_t mapChannels(std::uint32_t argb, Step step) {
    std::uint32_t out = 0xFF000000;
    for (int shift : {16, 8, 0}) out |= (step((argb >> shift) & 0xFF) & 0xFF) << shift;
    return out;
}

}  // namespace

ThemeUtil& ThemeUtil::getInstance() {
    static ThemeUtil instance;
    return instance;
}

ui::Theme ThemeUtil::getTheme(const ThemeBean& theme) const {
    // A theme without a colour falls back to a default ColorBean.
    const std::uint32_t primary = ColorBean::fromBean(theme.colorBean.value_or(ColorBean{}));
    const AppBarTheme appBar = getAppBarTheme(primary, 0xFFFFFFFF);
    ui::Theme data;
    data.primary = primary;
    data.primaryDark = getDarkColor(primary);
    data.primaryLight = getLightColor(primary);
    data.appBarBackground = appBar.backgroundColor;
    data.appBarForeground = appBar.iconColor;
    return data;
}

AppBarTheme ThemeUtil::getAppBarTheme(std::uint32_t background, std::uint32_t iconColor) const {
    return AppBarTheme{.elevation = 0, .iconColor = iconColor, .backgroundColor = background};
}

std::uint32_t ThemeUtil::getLightColor(std::uint32_t argb) const {
    // A channel too high to shift stays as it is instead of being clamped: 224 becomes 254, but
    // 225 stays 225.
    return mapChannels(argb, [](std::uint32_t c) { return c + 30 < 255 ? c + 30 : c; });
}

std::uint32_t ThemeUtil::getDarkColor(std::uint32_t argb) const {
    // Likewise 21 becomes 1, but 20 stays 20.
    return mapChannels(argb, [](std::uint32_t c) { return c > 20 ? c - 20 : c; });
}

namespace {
ui::Theme& applicationTheme() {
    static ui::Theme theme;
    return theme;
}
}  // namespace

std::uint32_t ThemeUtils::getBackgroundColor(ui::Context&) {
    return applicationTheme().background;
}

void ThemeUtils::setApplicationTheme(const ui::Theme& theme) {
    applicationTheme() = theme;
}
