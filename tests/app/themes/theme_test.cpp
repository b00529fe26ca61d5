/*
 * Pins exact results of the colour arithmetic, the bean conversions and the JSON text of the
 * default theme. Colours travel as packed ARGB integers, and the tests compare whole values, so a
 * wrong alpha fails as surely as a wrong channel. The tests share no state and can run in any
 * order.
 */
#include "common/utilites/theme_util.h"
#include "models/themes/theme_bean.h"

#include <gtest/gtest.h>

namespace {

// Nothing is masked here, so each argument must be 0 to 255 or it spills into the channel above.
// For example argb(0xFF, 1, 20, 235) is 0xFF0114EB.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return a << 24 | r << 16 | g << 8 | b;
}

struct ChannelCase {
    std::uint32_t in;
    std::uint32_t light;
    std::uint32_t dark;
};

}  // namespace

TEST(ThemeUtil, VariantsMoveEachChannelOnlyInsideItsBounds) {
    // The rows sit on both sides of each limit. Lightening adds 30 only while the sum stays below
    // 255: 224 gives 254, but 225 stays. Darkening subtracts 20 only while the result stays above
    // 0: 21 gives 1, but 20 stays.
    const ChannelCase cases[] = {
        {0, 30, 0},      {20, 50, 20},    {21, 51, 1},     {100, 130, 80},
        {224, 254, 204}, {225, 225, 205}, {255, 255, 235},
    };
    const auto& util = ThemeUtil::getInstance();
    for (const auto& c : cases) {
        // Each case in every channel position, from a transparent colour: the result is opaque.
        const std::uint32_t in = argb(0x00, c.in, c.in, c.in);
        EXPECT_EQ(util.getLightColor(in), argb(0xFF, c.light, c.light, c.light)) << c.in;
        EXPECT_EQ(util.getDarkColor(in), argb(0xFF, c.dark, c.dark, c.dark)) << c.in;
    }
    // Channels are moved independently.
    EXPECT_EQ(util.getLightColor(argb(0x80, 224, 225, 0)), argb(0xFF, 254, 225, 30));
    EXPECT_EQ(util.getDarkColor(argb(0x80, 21, 20, 255)), argb(0xFF, 1, 20, 235));
}

TEST(ThemeUtil, DefaultThemeData) {
    const ui::Theme data = ThemeUtil::getInstance().getTheme(ThemeBean::defaultTheme());
    EXPECT_EQ(data.primary, 0xFF97D7B2u);
    // 0x97D7B2 is 151, 215, 178; adding 30 to each gives these numbers, and subtracting 20 gives
    // the dark ones.
    EXPECT_EQ(data.primaryLight, argb(0xFF, 181, 245, 208));
    EXPECT_EQ(data.primaryDark, argb(0xFF, 131, 195, 158));
    EXPECT_EQ(data.appBarBackground, 0xFF97D7B2u);
    EXPECT_EQ(data.appBarForeground, 0xFFFFFFFFu);
    const AppBarTheme bar = ThemeUtil::getInstance().getAppBarTheme(0xFF123456, 0xFF000000);
    EXPECT_EQ(bar.elevation, 0);
    EXPECT_EQ(bar.backgroundColor, 0xFF123456u);
    EXPECT_EQ(bar.iconColor, 0xFF000000u);
}

TEST(ColorBean, FromColorAndBackAgain) {
    // Alpha passes through a fractional opacity, so partial values such as 0x80 and 0x01 show that
    // truncating on the way back loses nothing.
    for (std::uint32_t colour : {0xFF97D7B2u, 0x00000000u, 0x80FF0001u, 0xFFFFFFFFu, 0x01020304u}) {
        EXPECT_EQ(ColorBean::fromBean(ColorBean::fromColor(colour)), colour) << std::hex << colour;
    }
    const ColorBean bean = ColorBean::fromColor(0xFF97D7B2);
    EXPECT_EQ(bean.red, 151);
    EXPECT_EQ(bean.green, 215);
    EXPECT_EQ(bean.blue, 178);
    EXPECT_EQ(bean.opacity, 1.0);
}

TEST(ColorBean, FromBeanTruncatesOpacityAndMasksChannels) {
    ColorBean bean;
    // Only the low eight bits count: 257 becomes 1 and -1 becomes 255, without disturbing the
    // neighbouring channels.
    bean.red = 256 + 1;
    bean.green = -1;
    bean.blue = 3;
    bean.opacity = 0.999;  // 254.745 truncates to 254
    EXPECT_EQ(ColorBean::fromBean(bean), argb(254, 1, 255, 3));
}

TEST(ThemeBean, DefaultThemeJsonText) {
    // The comparison is on text, so key order and the quoting of numbers as strings are part of
    // what is fixed.
    EXPECT_EQ(ThemeBean::defaultTheme().toMap().dump(),
              R"({"themeName":"green","colorBean":{"red":"151","green":"215","blue":"178","opacity":"1.0"},)"
              R"("themeType":"green"})");
}

TEST(ThemeBean, OpacityTextsKeepADigitAfterThePoint) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.0"}, {0.0, "0.0"}, {0.5, "0.5"}, {128.0 / 255, "0.5019607843137255"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(theme_bean::realText(value), text);
}
