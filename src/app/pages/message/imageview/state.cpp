#include "pages/message/imageview/state.h"

namespace message_imageview {

std::shared_ptr<ImageviewState> initState(const ui::Args& args) {
    auto state = std::make_shared<ImageviewState>();
    state->image.kind = ui::ImageSource::Kind::bytes;
    const auto found = args.find("image");
    if (found != args.end()) {
        if (const ui::Bytes* bytes = found->second.get<ui::Bytes>())
            state->image.bytes = std::make_shared<const ui::Bytes>(*bytes);
    }
    return state;
}

}  // namespace message_imageview
