/*
 * Builds the carousel's node, moving the pages into its children and the tap handler into tapped.
 */
#include "ui/core/carousel.h"

namespace ui {

Element Carousel(CarouselProps props) {
    return buildElement(kinds::carousel, std::move(props), [](Node& node, auto& p) {
        node.children = std::move(p.pages);
        node.tapped = take(p.onTap);
    });
}

}  // namespace ui
