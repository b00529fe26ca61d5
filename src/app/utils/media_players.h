#pragma once

// The module's one media player service. Start-up initialises it once; the episode and series
// players create their player instances from it later.

#include "platform/media/player.h"

namespace app {

// The service of the media player library beside the host program unless a test set another;
// null when that library or its service function is missing.
platform::media::PlayerService* mediaPlayers();
// nullptr restores the mpv service.
void setMediaPlayers(platform::media::PlayerService* service);

}  // namespace app
