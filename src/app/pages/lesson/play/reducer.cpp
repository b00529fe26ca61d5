/*
 * Applies the player page's results to its state: the starting record, a neighbour's record, and
 * whether the current medium can be played. Changes are made on a clone, which shares the player
 * with the state before it.
 */
#include "pages/lesson/play/action.h"
#include "pages/lesson/play/page.h"

#include "framework/handlers.h"

namespace lesson_play {

namespace {

// The shown id stays as it is, since this record was requested with the id already in the state.
std::shared_ptr<PlayPageState> _onLoadCource(const std::shared_ptr<PlayPageState>& state,
                                             const curricula_media::CurriculaMedia& media) {
    auto next = state->clone();
    next->curriculaMedia = media;
    return next;
}

// The effect has checked that the record names its medium.
std::shared_ptr<PlayPageState> _onFlushpage(const std::shared_ptr<PlayPageState>& state,
                                            const curricula_media::CurriculaMedia& media) {
    auto next = state->clone();
    next->curriculaMedia = media;
    next->mediaId = media.curriculamedia->id.value_or(next->mediaId);
    return next;
}

std::shared_ptr<PlayPageState> _onPlayback(const std::shared_ptr<PlayPageState>& state, const bool& unplayable) {
    // A repeated report returns the same state object instead of a clone: false after false
    // changes nothing, true after false makes a new state.
    if (state->unplayable == unplayable) return state;
    auto next = state->clone();
    next->unplayable = unplayable;
    return next;
}

}  // namespace

fw::ReducerTable<PlayPageState> buildReducer() {
    return {
        {PlayPageActionCreator::action, &fw::clonedState<PlayPageState>},
        fw::on(PlayPageActionCreator::onLoadCource, &_onLoadCource),
        fw::on(PlayPageActionCreator::flushpage, &_onFlushpage),
        fw::on(PlayPageActionCreator::playback, &_onPlayback),
    };
}

}  // namespace lesson_play
