#include "ui/core/carousel.h"

namespace ui {

Element Carousel(CarouselProps props) {
    auto node = std::make_shared<Node>();
    node->kind = kinds::carousel;
    node->key = std::move(props.key);
    node->children = std::move(props.pages);
    node->tapped = take(props.onTap);
    node->props = std::move(props);
    return makeElement(std::move(node));
}

}  // namespace ui
