#pragma once

// What the media player library offers the application module for direct calls.

#include "platform/media/player.h"
#include "plugins/plugin_library.h"

namespace plugins::media_player {
inline constexpr const char* kLibraryFile = "libplugin_media_player.so";
inline constexpr const char* kServiceSymbol = "MediaPlayerPluginService";
}  // namespace plugins::media_player

// The process's one player service (mpv). Initialise it once at start-up, after the
// QApplication exists. The environment variable COLLEGE_AUDIO_OUTPUT picks mpv's audio output
// ("null" on machines without sound, as in CI).
COLLEGE_DIRECT_EXPORT platform::media::PlayerService* MediaPlayerPluginService();
using MediaPlayerPluginServiceFunction = platform::media::PlayerService* (*)();

namespace plugins::media_player {
// The service of the library in `directory`; null when the library or its function is missing.
inline platform::media::PlayerService* open(const std::string& directory) {
    auto service =
        openPluginFunction<MediaPlayerPluginServiceFunction>(directory, kLibraryFile, kServiceSymbol);
    return service ? service() : nullptr;
}
}  // namespace plugins::media_player
