#include "utils/media_players.h"

#include "plugins/media_player/media_player_service.h"

#include <QCoreApplication>

namespace app {

namespace {
platform::media::PlayerService* replacement = nullptr;
}

platform::media::PlayerService* mediaPlayers() {
    if (replacement) return replacement;
    // The media player library beside the host program, opened by its full path; the host has
    // already loaded it, so this is the very service its plugin registered.
    static platform::media::PlayerService* const service =
        plugins::media_player::open(QCoreApplication::applicationDirPath().toStdString());
    return service;
}

void setMediaPlayers(platform::media::PlayerService* service) {
    replacement = service;
}

}  // namespace app
