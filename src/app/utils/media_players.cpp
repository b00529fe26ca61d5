#include "utils/media_players.h"

#include "platform/media/mpv_player.h"

#include <memory>

namespace app {

namespace {
platform::media::PlayerService* replacement = nullptr;
}

platform::media::PlayerService& mediaPlayers() {
    if (replacement) return *replacement;
    static platform::media::MpvPlayerService service;
    return service;
}

void setMediaPlayers(platform::media::PlayerService* service) {
    replacement = service;
}

}  // namespace app
