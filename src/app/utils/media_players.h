#pragma once

// The module's one media player service. Start-up initialises it once; the episode and series
// players create their player instances from it later.

#include "platform/media/player.h"

namespace app {

// The mpv service unless a test set another.
platform::media::PlayerService& mediaPlayers();
// nullptr restores the mpv service.
void setMediaPlayers(platform::media::PlayerService* service);

}  // namespace app
