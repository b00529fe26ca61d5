#pragma once

// The module's one media player service. Start-up checks once that it can start; the episode and
// series players create their player instances from it later, which is when the player library
// is first loaded into the process.

#include "platform/media/player.h"

#include <QCoro/QCoroTask>

namespace app {

// The service of the media player library beside the host program unless a test set another;
// null when that library or its service function is missing.
platform::media::PlayerService* mediaPlayers();
// nullptr restores the mpv service.
void setMediaPlayers(platform::media::PlayerService* service);

// The player pages' players: 640 x 360, with the page's `id` (the episode player 0, the series
// player 1). Null when there is no media player service.
std::shared_ptr<platform::media::Player> createPlayer(int id);

// Starts the check that `players` can start and returns at once: start-up does not wait for it.
void checkMediaPlayers(platform::media::PlayerService& players);
// The answer of the check last started, once it has come; false when none was started.
QCoro::Task<bool> mediaPlayersAvailable();

}  // namespace app
