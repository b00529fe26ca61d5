#pragma once

// The zoomable picture view: one picture filling the space it is given, which the user zooms with
// the wheel (around the pointer), pans by dragging and zooms in and back out with a double click.
// It starts with the whole picture in view, never enlarged past its own size.

#include "ui/core/content.h"
#include "ui/core/node.h"
#include "ui/core/style.h"

#include <string>

namespace ui {

namespace kinds {
inline constexpr const char* pictureView = "pictureView";
}  // namespace kinds

struct PictureViewOptions {
    std::string key;
    Color background = colors::black;
    // How far the user may zoom in, as a multiple of the picture's own size.
    double maxScale = 4;
    // Set: a round close button in the top right corner runs it (a window has no back gesture).
    Callback onClose;
};

struct PictureViewProps {
    ImageSource source;
    Color background = colors::black;
    double maxScale = 4;
    friend bool operator==(const PictureViewProps&, const PictureViewProps&) = default;
};

// A picture from bytes or an asset (network pictures are shown by ui::NetworkImage). Bytes that
// are not a picture, or more than the picture limit, show a broken-picture sign.
Element PictureView(ImageSource source, PictureViewOptions options = {});

}  // namespace ui
