// The player library: mpv behind the player service. Opened by the media player plugin when
// the first player is made, and by the check program.

#include "plugins/media_player/media_player_service.h"

#include "platform/http/extra_trust.h"
#include "platform/media/mpv_player.h"

#include <QtGlobal>

COLLEGE_DIRECT_EXPORT platform::media::PlayerService* MediaPlayerMpvService() {
    static platform::media::MpvPlayerService service(
        platform::media::MpvOutputs{.audio = qEnvironmentVariable("COLLEGE_AUDIO_OUTPUT").toStdString(),
                                    .caFile = platform::http::extraCaFile().toStdString()});
    return &service;
}
