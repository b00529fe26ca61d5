/*
 * Creates the series player's state from the route arguments and derives the media request path
 * from it. Both of the effect's requests start from that path, so the fields it uses are set here
 * before any request.
 */
#include "pages/lecture/play/state.h"

#include "common/kit/route_args.h"
#include "utils/catalogue_paths.h"
#include "utils/media_players.h"

namespace series_play {

std::shared_ptr<VideoPlayState> initState(const ui::Args& args) {
    auto state = std::make_shared<VideoPlayState>();
    state->menuidparent = kit::argumentOr<std::string>(args, "menuidparent", "");
    state->menuidchild = kit::argumentOr<std::int64_t>(args, "menuidchild", 0);
    // The flag runs opposite to "mp4": 1 gives 0, while 0, 2 or no value gives 1.
    state->mediaFlag = kit::argument<std::int64_t>(args, "mp4") == 1 ? 0 : 1;
    state->voice = kit::argument<std::string>(args, "voice");
    state->player = app::createPlayer(1);  // the episode player uses id 0
    return state;
}

std::string seriesPath(const VideoPlayState& state) {
    return app::catalogue::seriesMediaPath(state.menuidparent, state.menuidchild, state.voice.value_or(""),
                                           state.mediaFlag);
}

}  // namespace series_play
