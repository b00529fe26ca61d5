#pragma once

// What the lesson players need beside their media player: the screen wake lock, and the pictures
// of a player for a video element.

#include "platform/media/player.h"
#include "platform/media/wake_lock.h"
#include "ui/core/video.h"

#include <memory>

namespace app {

// The screensaver's wake lock unless a test set another.
platform::media::WakeLock& wakeLock();
// nullptr restores the screensaver's.
void setWakeLock(platform::media::WakeLock* lock);

// The pictures of `player` through the native-view library beside the host program; null (an
// empty surface) for a null player or when that library is missing.
std::shared_ptr<ui::VideoSource> videoSourceOf(std::shared_ptr<platform::media::Player> player);

}  // namespace app
