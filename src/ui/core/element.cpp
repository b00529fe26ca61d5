/*
 * Makes the zero-size element, and gives an element another key by copying its node, because other
 * elements may share the original.
 */
#include "ui/core/element.h"

#include "ui/core/layout.h"
#include "ui/core/node.h"

namespace ui {

Element Empty() {
    return makeElement(kinds::empty, SizedBoxProps{0, 0});
}

Element Keyed(std::string key, const Element& element) {
    if (element.isEmpty()) return element;
    auto node = std::make_shared<Node>(*element.node());
    node->key = std::move(key);
    return Element(std::move(node));
}

}  // namespace ui
