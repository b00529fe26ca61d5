/*
 * Builds the player page's first state from the route arguments and acquires what the page needs
 * while open.
 */
#include "pages/lesson/play/state.h"

#include "common/kit/route_args.h"
#include "utils/lesson_media.h"
#include "utils/media_players.h"

namespace lesson_play {

std::shared_ptr<PlayPageState> initState(const ui::Args& args) {
    auto state = std::make_shared<PlayPageState>();
    // Without a "media" argument the map is empty, so the addresses become "" and the id 0.
    const ui::ValueMap media = kit::argumentOr<ui::ValueMap>(args, "media", {});
    state->attr = kit::argumentOr<std::string>(media, "attr", "");
    state->mediaAttr = kit::argumentOr<std::string>(media, "media_attr", "");
    state->mediaId = kit::argumentOr<std::int64_t>(media, "mediaId", 0);
    // Paired with the disable in _onDispose.
    app::wakeLock().enable();
    state->player = app::createPlayer(0);  // the series player uses id 1
    return state;
}

}  // namespace lesson_play
