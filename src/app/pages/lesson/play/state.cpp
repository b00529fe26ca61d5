#include "pages/lesson/play/state.h"

#include "utils/lesson_media.h"
#include "utils/media_players.h"

namespace lesson_play {

namespace {

constexpr int kPlayerId = 0;
constexpr platform::media::VideoSize kVideoSize{640, 360};

template <typename T>
const T* memberOf(const ui::ValueMap& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get<T>();
}

}  // namespace

std::shared_ptr<PlayPageState> initState(const ui::Args& args) {
    auto state = std::make_shared<PlayPageState>();
    if (const auto* media = memberOf<ui::ValueMap>(args, "media")) {
        if (const auto* attr = memberOf<std::string>(*media, "attr")) state->attr = *attr;
        if (const auto* base = memberOf<std::string>(*media, "media_attr")) state->mediaAttr = *base;
        if (const auto* id = memberOf<std::int64_t>(*media, "mediaId")) state->mediaId = *id;
    }
    app::wakeLock().enable();
    if (platform::media::PlayerService* players = app::mediaPlayers())
        state->player = players->create(kPlayerId, kVideoSize);
    return state;
}

}  // namespace lesson_play
