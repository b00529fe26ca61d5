#pragma once

#include "framework/action.h"
#include "models/play/video_play.h"

#include <cstdint>
#include <memory>

enum class VideoPlayAction { action, connect, init, onSelectItem, playback, playerInitialized, screen, selectItem };

using SeriesAnswer = std::shared_ptr<const video_play::VideoPlay>;

class VideoPlayActionCreator {
  public:
    // Nothing sends these; their reducers keep the state.
    static constexpr fw::ActionOf<VideoPlayAction::action> action{};
    static constexpr fw::ActionOf<VideoPlayAction::connect> connect{};
    static constexpr fw::ActionOf<VideoPlayAction::screen> screen{};
    static constexpr fw::ActionOf<VideoPlayAction::playerInitialized, int> playerInitialized{};
    // The first answer, once its playlist plays.
    static constexpr fw::ActionOf<VideoPlayAction::init, SeriesAnswer> onInit{};
    // An episode was chosen in "选集": its id.
    static constexpr fw::ActionOf<VideoPlayAction::onSelectItem, std::int64_t> onSelectItem{};
    // The answer for a chosen episode, once the player has jumped to it.
    static constexpr fw::ActionOf<VideoPlayAction::selectItem, SeriesAnswer> selectItem{};
    // The player says whether the episode it stands at can be played (true: it cannot).
    static constexpr fw::ActionOf<VideoPlayAction::playback, bool> playback{};
};
