/*
 * Builds the picture element alone or, when a close call-back is given, a filling stack with a
 * round button over it, 16 from the top and right edges.
 */
#include "ui/core/picture_view.h"

#include "ui/core/buttons.h"
#include "ui/core/icons.h"
#include "ui/core/layout.h"

namespace ui {

Element PictureView(ImageSource source, PictureViewOptions options) {
    // The key goes to the outermost element: the picture when there is no close button, otherwise
    // the stack, and the picture then gets an empty key.
    Element view = makeElement(kinds::pictureView,
                               PictureViewProps{std::move(source), options.background, options.maxScale}, {},
                               options.onClose ? std::string() : options.key);
    if (!options.onClose) return view;
    // The close button stays clear of the picture's own colours: white on a dark disc.
    Element close = Container({
        .child = IconButton({.key = "pictureView.close",
                             .icon = icons::close,
                             .onPressed = std::move(options.onClose),
                             .color = colors::white}),
        .decoration = {.color = 0x99000000, .radius = 24},
    });
    return Stack({view, Positioned({.top = 16, .right = 16, .child = close})},
                 {.key = std::move(options.key), .fill = true});
}

}  // namespace ui
