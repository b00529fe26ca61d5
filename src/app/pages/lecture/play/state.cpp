#include "pages/lecture/play/state.h"

#include "utils/catalogue_paths.h"
#include "utils/media_players.h"

namespace series_play {

namespace {

// The episode player uses id 0.
constexpr int kPlayerId = 1;
constexpr platform::media::VideoSize kVideoSize{640, 360};

template <typename T>
const T* argument(const ui::Args& args, std::string_view key) {
    const auto found = args.find(key);
    return found == args.end() ? nullptr : found->second.get<T>();
}

}  // namespace

std::shared_ptr<VideoPlayState> initState(const ui::Args& args) {
    auto state = std::make_shared<VideoPlayState>();
    if (const auto* parent = argument<std::string>(args, "menuidparent")) state->menuidparent = *parent;
    if (const auto* child = argument<std::int64_t>(args, "menuidchild")) state->menuidchild = *child;
    const auto* mp4 = argument<std::int64_t>(args, "mp4");
    state->mediaFlag = mp4 && *mp4 == 1 ? 0 : 1;
    if (const auto* voice = argument<std::string>(args, "voice")) state->voice = *voice;
    if (platform::media::PlayerService* players = app::mediaPlayers())
        state->player = players->create(kPlayerId, kVideoSize);
    return state;
}

std::string seriesPath(const VideoPlayState& state) {
    return app::catalogue::seriesMediaPath(state.menuidparent, state.menuidchild, state.voice.value_or(""),
                                           state.mediaFlag);
}

}  // namespace series_play
