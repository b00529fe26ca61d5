/*
 * Builds the picture page's first state from its route arguments.
 */
#include "pages/message/imageview/state.h"

#include "common/kit/route_args.h"

namespace message_imageview {

std::shared_ptr<ImageviewState> initState(const ui::Args& args) {
    auto state = std::make_shared<ImageviewState>();
    // Set before the argument is looked up, so a missing picture leaves a bytes source with no
    // data.
    state->image.kind = ui::ImageSource::Kind::bytes;
    if (std::optional<ui::Bytes> bytes = kit::argument<ui::Bytes>(args, "image"))
        state->image.bytes = std::make_shared<const ui::Bytes>(std::move(*bytes));
    return state;
}

}  // namespace message_imageview
