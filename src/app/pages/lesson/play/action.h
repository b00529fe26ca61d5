#pragma once

#include "framework/action.h"
#include "models/business/curricula_media.h"

enum class PlayPageAction { action, loadCource, flushpage, onNextup, onNextdown, playback };

class PlayPageActionCreator {
  public:
    static constexpr fw::ActionOf<PlayPageAction::action> action{};  // nothing sends it
    // The starting episode's record, once it plays.
    static constexpr fw::ActionOf<PlayPageAction::loadCource, curricula_media::CurriculaMedia> onLoadCource{};
    // A neighbouring medium's record, once it plays.
    static constexpr fw::ActionOf<PlayPageAction::flushpage, curricula_media::CurriculaMedia> flushpage{};
    static constexpr fw::ActionOf<PlayPageAction::onNextup> onNextup{};    // "上一集"
    static constexpr fw::ActionOf<PlayPageAction::onNextdown> onNextdown{};  // "下一集"
    // The player says whether the medium it stands at can be played (true: it cannot).
    static constexpr fw::ActionOf<PlayPageAction::playback, bool> playback{};
};
