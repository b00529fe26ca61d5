#pragma once

// What the media player library offers the application module for direct calls.

#include "platform/media/player.h"
#include "plugins/plugin_library.h"

namespace plugins::media_player {
inline constexpr const char* kLibraryFile = "libplugin_media_player.so";
inline constexpr const char* kServiceSymbol = "MediaPlayerPluginService";
// The player itself (libmpv and the libraries it maps) lives in a library of its own beside this
// one, opened when the first player is made; the check program tells whether it can start.
inline constexpr const char* kPlayerLibraryFile = "libplugin_media_player_mpv.so";
inline constexpr const char* kPlayerServiceSymbol = "MediaPlayerMpvService";
inline constexpr const char* kCheckProgramFile = "media-player-check";
}  // namespace plugins::media_player

// The process's one player service. It loads the player library on the first `initialize` or
// `create`; `checkAvailable` answers from a separate process and loads nothing here. Call it
// after the QApplication exists. The environment variable COLLEGE_AUDIO_OUTPUT picks mpv's audio
// output ("null" on machines without sound, as in CI).
COLLEGE_DIRECT_EXPORT platform::media::PlayerService* MediaPlayerPluginService();
using MediaPlayerPluginServiceFunction = platform::media::PlayerService* (*)();

// The mpv player service of the player library (initialised by its first caller).
using MediaPlayerMpvServiceFunction = platform::media::PlayerService* (*)();

namespace plugins::media_player {
// The service of the library in `directory`; null when the library or its function is missing.
inline platform::media::PlayerService* open(const std::string& directory) {
    auto service =
        openPluginFunction<MediaPlayerPluginServiceFunction>(directory, kLibraryFile, kServiceSymbol);
    return service ? service() : nullptr;
}
}  // namespace plugins::media_player
