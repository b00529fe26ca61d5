#pragma once

// The video kind: a media player's picture, drawn by the renderer into an OpenGL surface that
// is part of the window's scene, so that dialogs, overlays and scrolled content stack with it
// like with any other element.

#include "ui/core/node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

namespace kinds {
inline constexpr const char* video = "video";
}  // namespace kinds

// Draws pictures into one surface's OpenGL context. Every call runs on the UI thread with that
// context current.
class VideoDrawer {
  public:
    using GetProcAddress = void* (*)(void* context, const char* name);
    virtual ~VideoDrawer() = default;
    // False when nothing can be drawn; the surface then stays empty.
    virtual bool initialize(GetProcAddress getProcAddress, void* context) = 0;
    // Draws the newest picture into the framebuffer `fbo` of the given size in pixels; with no
    // picture (nothing plays, or only sound) it leaves the cleared surface.
    virtual void render(int fbo, int width, int height) = 0;
    // Frees what initialize bound; the context is still current.
    virtual void release() = 0;
};

// Where a video element's pictures come from (a media player). The renderer asks for one drawer
// per surface; `frameReady` runs on the UI thread whenever the surface should draw again.
class VideoSource {
  public:
    virtual ~VideoSource() = default;
    virtual std::unique_ptr<VideoDrawer> createDrawer(std::function<void()> frameReady) = 0;
};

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
