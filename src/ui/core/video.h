#pragma once

// The video kind: a media player's picture, drawn by the renderer into an OpenGL surface that
// is part of the window's scene, so that dialogs, overlays and scrolled content stack with it
// like with any other element.

#include "shared/video/video_source.h"
#include "ui/core/node.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

namespace kinds {
inline constexpr const char* video = "video";
}  // namespace kinds

struct VideoOptions {
    std::string key;
    // Logical pixels; unset: as large as the parent allows.
    std::optional<double> width, height;
};

struct VideoProps {
    // Null shows an empty surface. Rebuilding with the same source keeps the surface as it is.
    std::shared_ptr<VideoSource> source;
    std::optional<double> width, height;
    friend bool operator==(const VideoProps&, const VideoProps&) = default;
};

Element Video(std::shared_ptr<VideoSource> source, VideoOptions options = {});

}  // namespace ui
