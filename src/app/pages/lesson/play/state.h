#pragma once

// The episode player: one episode medium of an enrolled unit playing, its lecture text beneath.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "models/business/curricula_media.h"
#include "platform/media/player.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct PlayPageState : fw::Cloneable<PlayPageState>, GlobalBaseState {
    // Created with the state (id 0, 640 x 360); clones share it. Null when no media player exists.
    std::shared_ptr<platform::media::Player> player;
    std::int64_t mediaId = 0;  // the medium shown now
    std::string mediaAttr;     // the line's media base address, for the neighbouring media
    std::string attr;          // the starting episode's full address
    std::optional<curricula_media::CurriculaMedia> curriculaMedia;  // none until the first answer
    bool unplayable = false;  // the player could not play the medium it stands at
    // userInfo: from GlobalBaseState; its access token goes with every request.
};

namespace lesson_play {
// Reads "attr", "media_attr" and "mediaId" of the "media" argument (an episode map of the course
// list), switches the screen wake lock on and creates the player.
std::shared_ptr<PlayPageState> initState(const ui::Args& args);
}  // namespace lesson_play
