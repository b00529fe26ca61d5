#pragma once

// Where a video surface's pictures come from, as the renderer (ui::Video) and the media player's
// native view both see it: plain C++, so either side may implement or use it.

#include <functional>
#include <memory>

namespace ui {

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

}  // namespace ui
