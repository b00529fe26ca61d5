#pragma once

// What the lesson players need beside their media player: the screen wake lock, the pictures
// of a player for a video element, a word over them when the medium cannot be played, and
// where the video and the text under it lie in the window.

#include "platform/media/player.h"
#include "platform/media/wake_lock.h"
#include "ui/core/screen.h"
#include "ui/core/video.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

// The screensaver's wake lock unless a test set another.
platform::media::WakeLock& wakeLock();
// nullptr restores the screensaver's.
void setWakeLock(platform::media::WakeLock* lock);

// The pictures of `player` through the native-view library beside the host program; null (an
// empty surface) for a null player or when that library is missing.
std::shared_ptr<ui::VideoSource> videoSourceOf(std::shared_ptr<platform::media::Player> player);

// Shown over the video while the medium in the player cannot be played.
inline constexpr const char* kUnplayable = "该集无法播放";

// Tells `changed` whether the entry `player` stands at can be played: true when the player could
// not play it (or refused a playlist), false once an entry starts. Nothing for a null player.
// `changed` is kept as long as the player lives: it must keep nothing of the page alive.
void followPlayback(platform::media::Player* player, std::function<void(bool unplayable)> changed);

// A player page's video element, with kUnplayable over it while `unplayable`.
ui::Element withPlaybackMessage(ui::Element video, bool unplayable);

// The video lies across the window, 70 % of its height tall; the text under it starts 100 lower,
// below the player's buttons, and scrolls beneath them.
struct PlayerSizes {
    double videoHeight = 0;
    double textTop = 0;
};
PlayerSizes playerSizes(const ui::WindowMetrics& window);

// A player page's body: the pieces of `player` (the video, its buttons) one under the other across
// the window's top, on white, over `text`, which scrolls in the view `scrollKey` from sizes.textTop.
ui::Element playerBody(const PlayerSizes& sizes, std::string scrollKey, ui::Element text,
                       std::vector<ui::Element> player);

}  // namespace app
