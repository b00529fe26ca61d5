// media-player-check <player library>: exits 0 when the player library loads and mpv starts,
// 1 otherwise (the reason on standard error). The client runs it at start-up, so that its own
// process maps the player only once a page plays.

#include "plugins/media_player/media_player_service.h"

#include <dlfcn.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <player library>\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "the media player library cannot be loaded: %s\n", dlerror());
        return 1;
    }
    auto service =
        reinterpret_cast<MediaPlayerMpvServiceFunction>(dlsym(library, plugins::media_player::kPlayerServiceSymbol));
    platform::media::PlayerService* players = service ? service() : nullptr;
    if (!players || !players->initialize()) {
        std::fprintf(stderr, "the media player cannot start\n");
        return 1;
    }
    return 0;
}
