#pragma once

#include "framework/page.h"
#include "pages/message/imageview/state.h"

// "image_view_page": a picture of HTML content, zoomed with the wheel and a double click, panned
// by dragging, and closed with its close button (or Esc).
class ImageviewPage : public fw::Page<ImageviewState> {
  public:
    ImageviewPage();
};

namespace message_imageview {
ui::Element buildView(const ImageviewState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace message_imageview
