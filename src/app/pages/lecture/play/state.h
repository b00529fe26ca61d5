#pragma once

// The series player: every episode of a lecture series as one playlist, the series' text document
// beneath. It keeps no user: its state does not mirror the app-wide one.

#include "framework/component.h"
#include "models/play/video_play.h"
#include "platform/media/player.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct VideoPlayState : fw::Cloneable<VideoPlayState> {
    bool loaded = false;  // the first answer was read and its playlist opened
    bool unplayable = false;  // the player could not play the episode it stands at
    // Created with the state (id 1, 640 x 360); clones share it. Null when no media player exists.
    std::shared_ptr<platform::media::Player> player;
    std::string document;  // the series' text document (HTML)
    std::string menuidparent;
    std::int64_t menuidchild = 0;
    int mediaFlag = 0;  // the last segment of the media request: 0 for a video series ("mp4" 1), else 1
    std::optional<std::string> voice;  // none when the route gave no text "voice"
    // The first answer; its lists feed "选集" and "下载". Shared by the clones.
    std::shared_ptr<const video_play::VideoPlay> series;
};

namespace series_play {
// Reads "menuidparent", "menuidchild", "mp4" and "voice", and creates the player.
std::shared_ptr<VideoPlayState> initState(const ui::Args& args);
// "v2/medias/<menuidparent>/<key>/<mediaFlag>"; only for a state with a voice.
std::string seriesPath(const VideoPlayState& state);
}  // namespace series_play
