#include "pages/message/imageview/page.h"

#include "ui/core/ui.h"

namespace message_imageview {

// The picture fills the page; a window has no back gesture, so the view carries a close button.
ui::Element buildView(const ImageviewState& state, const fw::Dispatch&, fw::ViewService& service) {
    return ui::PictureView(state.image, {.key = "imageView", .onClose = service.withContext([](ui::Context& context) {
                                             context.navigator().pop();
                                         })});
}

}  // namespace message_imageview
