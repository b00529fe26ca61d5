#pragma once

#include "framework/action.h"
#include "framework/component.h"
#include "pages/lesson/done/item/state.h"

enum class DoneItemAction { action, onCheked };

class DoneItemActionCreator {
  public:
    // A copy of the tapped row carrying the new check value.
    static constexpr fw::ActionOf<DoneItemAction::onCheked, DoneItemState> onChecked{};
};

// One episode: its title and a check box; a tap anywhere on the row toggles it.
class DoneItemComponent : public fw::Component<DoneItemState> {
  public:
    DoneItemComponent();
};

namespace lesson_done_item {
// Every row receives the toggle; only the row of the payload's id changes.
std::shared_ptr<DoneItemState> _onChecked(const std::shared_ptr<DoneItemState>& state, const DoneItemState& row);
}  // namespace lesson_done_item
