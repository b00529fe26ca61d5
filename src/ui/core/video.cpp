/*
 * Passes the source and optional size on as props, the key to the element.
 */
#include "ui/core/video.h"

namespace ui {

Element Video(std::shared_ptr<VideoSource> source, VideoOptions options) {
    return makeElement(kinds::video, VideoProps{std::move(source), options.width, options.height}, {},
                       std::move(options.key));
}

}  // namespace ui
