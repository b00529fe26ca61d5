#pragma once

// The sizes and colours that the module's views share; each view keeps its own one-off values.

#include "ui/core/style.h"

namespace app_style {

// The light colour of the system bars; also the sign-in page's title bar, the mine pane's header
// and the pages' background.
inline constexpr ui::Color kSystemBarColor = 0xFFCFCBC6;
// The titles and icons on a title bar of that colour.
inline constexpr ui::Color kSystemBarForeground = ui::colors::black;

// The thin grey line along tiles and list rows.
inline constexpr ui::BorderSide kHairline{0.5, ui::colors::lightGrey};

// Text sizes: the label of a list row or a form field, a notice's title, a notice's date and a
// tile's caption.
inline constexpr double kRowLabelSize = 16;
inline constexpr double kNoticeTitleSize = 14;
inline constexpr double kNoticeDateSize = 12;

}  // namespace app_style
