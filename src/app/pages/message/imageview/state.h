#pragma once

// The picture view: one picture over the whole window.

#include "framework/component.h"
#include "ui/core/content.h"
#include "ui/core/value.h"

#include <memory>

struct ImageviewState : fw::Cloneable<ImageviewState> {
    // The picture from the bytes the page was opened with.
    ui::ImageSource image;
};

namespace message_imageview {
// From the "image" argument (picture bytes); without it the view shows a broken picture.
std::shared_ptr<ImageviewState> initState(const ui::Args& args);
}  // namespace message_imageview
