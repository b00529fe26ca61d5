/*
 * Moves the key from the props to the element, so props compare without it.
 */
#include "ui/core/progress.h"

namespace ui {

Element ProgressCircle(ProgressCircleProps props) {
    std::string key = std::move(props.key);
    props.key.clear();
    return makeElement(kinds::progressCircle, std::move(props), {}, std::move(key));
}

}  // namespace ui
