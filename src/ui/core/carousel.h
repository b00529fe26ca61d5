#pragma once

// A carousel: pages shown one at a time that advance by themselves, with page indicators and
// previous/next arrows. The renderer keeps which page is shown; a tap on any page calls onTap.

#include "ui/core/node.h"
#include "ui/core/style.h"

#include <optional>
#include <vector>

namespace ui {

namespace kinds {
inline constexpr const char* carousel = "carousel";
}

struct CarouselProps {
    std::string key;
    std::vector<Element> pages;
    std::optional<double> width, height;  // unset: the space the parent gives
    int autoPlayIntervalMs = 3000;        // 0: no automatic advance
    int transitionMs = 300;
    bool loop = true;  // after the last page the first comes again (arrows wrap too)
    // Indicators below the pages: one bar per page, the shown one in `activeColor`.
    bool showIndicators = true;
    double indicatorWidth = 10;
    double indicatorHeight = 2;
    Color indicatorColor = 0x88FFFFFF;
    Color activeColor = colors::white;
    bool showArrows = true;
    Callback onTap;
};
// Children: the pages. `changed` is not used; the shown page is the renderer's.
Element Carousel(CarouselProps props);

}  // namespace ui
