/*
 * Records in the series player's state what the effect and the player have already done. The
 * player is opened or moved before the matching action is dispatched, so no reducer here touches
 * it. A change is made on a clone and the state passed in is left as it was; a handler with
 * nothing to change may return the same pointer.
 */
#include "pages/lecture/play/action.h"
#include "pages/lecture/play/page.h"

#include "framework/handlers.h"

namespace series_play {

namespace {

// The effect has opened the playlist of this answer.
std::shared_ptr<VideoPlayState> _onInit(const std::shared_ptr<VideoPlayState>& state, const SeriesAnswer& answer) {
    auto next = state->clone();
    next->series = answer;
    next->document = documentOf(*answer);
    // Set together with series, because the view shows its buttons on loaded and fills their
    // dialogs from series.
    next->loaded = true;
    return next;
}

// The effect has jumped; the dialogs keep the first answer's lists.
std::shared_ptr<VideoPlayState> _onSelectItem(const std::shared_ptr<VideoPlayState>& state,
                                              const SeriesAnswer& answer) {
    // series must stay the first answer: the effect checks the next chosen index against the size
    // of its list, which is the playlist the player holds.
    auto next = state->clone();
    next->document = documentOf(*answer);
    return next;
}

std::shared_ptr<VideoPlayState> _onPlayback(const std::shared_ptr<VideoPlayState>& state, const bool& unplayable) {
    // A repeated report, such as true after true, returns the same pointer and makes no new state.
    if (state->unplayable == unplayable) return state;
    auto next = state->clone();
    next->unplayable = unplayable;
    return next;
}

// The payload is ignored. The result equals the old state but is a new object, unlike that of
// unchanged.
std::shared_ptr<VideoPlayState> _onPlayerInitialized(const std::shared_ptr<VideoPlayState>& state, const int&) {
    return state->clone();
}

std::shared_ptr<VideoPlayState> unchanged(const std::shared_ptr<VideoPlayState>& state) {
    return state;
}

}  // namespace

fw::ReducerTable<VideoPlayState> buildReducer() {
    return {
        fw::on(VideoPlayActionCreator::onInit, &_onInit),
        fw::on(VideoPlayActionCreator::selectItem, &_onSelectItem),
        fw::on(VideoPlayActionCreator::playback, &_onPlayback),
        {VideoPlayActionCreator::action, &fw::clonedState<VideoPlayState>},
        fw::on(VideoPlayActionCreator::playerInitialized, &_onPlayerInitialized),
        fw::on(VideoPlayActionCreator::connect, &unchanged),
        fw::on(VideoPlayActionCreator::screen, &unchanged),
    };
}

}  // namespace series_play
