#pragma once

#include "framework/page.h"
#include "pages/lesson/play/state.h"

#include <QCoro/QCoroTask>

// "lesson_play_page": plays one episode of a course unit with its lecture text, steps to the
// media next to it, and keeps the screen awake while open. On closing it writes 0 under the
// shown medium's id in the preferences and disposes its player.
class PlayPagePage : public fw::Page<PlayPageState> {
  public:
    PlayPagePage();
};

namespace lesson_play {

ui::Element buildView(const PlayPageState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
fw::ReducerTable<PlayPageState> buildReducer();
fw::EffectTable<PlayPageState> buildEffect();

// Asks for the starting medium's record; plays the starting address and shows its lecture.
QCoro::Task<> _init(fw::Action action, fw::EffectContext<PlayPageState> ctx);
// "上一集" / "下一集": the medium whose id is one less / one more than the shown one.
QCoro::Task<> _onNextup(fw::Action action, fw::EffectContext<PlayPageState> ctx);
QCoro::Task<> _onNextdown(fw::Action action, fw::EffectContext<PlayPageState> ctx);
// Releases the wake lock, writes the preference, disposes the player; each after the other.
QCoro::Task<> _onDispose(fw::Action action, fw::EffectContext<PlayPageState> ctx);

}  // namespace lesson_play
