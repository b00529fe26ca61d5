#pragma once

#include "framework/component.h"
#include "pages/score/item/state.h"

enum class ScoreItemAction { action };

// One course card: number, name, grade, whether a report is asked for and, if so, a button that
// shows it.
class ScoreItemComponent : public fw::Component<ScoreItemState> {
  public:
    ScoreItemComponent();
};

namespace score_item {
ui::Element buildView(const ScoreItemState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace score_item
