#include "ui/core/element.h"

namespace ui {

struct Node {};

// Until the element kinds exist, an empty element is a node without properties.
Element Empty() { return Element(std::make_shared<const Node>()); }

}  // namespace ui
