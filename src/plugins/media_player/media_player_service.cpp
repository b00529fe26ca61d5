#include "plugins/media_player/media_player_service.h"

#include "platform/http/extra_trust.h"
#include "platform/media/mpv_player.h"

#include <QtGlobal>

platform::media::PlayerService* MediaPlayerPluginService() {
    static platform::media::MpvPlayerService service(
        platform::media::MpvOutputs{.audio = qEnvironmentVariable("COLLEGE_AUDIO_OUTPUT").toStdString(),
                                    .caFile = platform::http::extraCaFile().toStdString()});
    return &service;
}
