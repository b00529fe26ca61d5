#pragma once

#include "framework/action.h"
#include "framework/component.h"
#include "pages/elective/index/item/state.h"

#include <string>

enum class ElectiveItemAction { action, checked };

class ElectiveItemActionCreator {
  public:
    // The tapped row's id; every row receives it and only that row flips its tick.
    static constexpr fw::ActionOf<ElectiveItemAction::checked, std::string> onChecked{};
};

// One course: its number, title, teacher, kind and remark beside a tick box; a tap anywhere on
// the row ticks or unticks it.
class ElectiveItemComponent : public fw::Component<ElectiveItemState> {
  public:
    ElectiveItemComponent();
};

namespace elective_item {
std::shared_ptr<ElectiveItemState> _onChecked(const std::shared_ptr<ElectiveItemState>& state,
                                              const std::string& id);
}  // namespace elective_item
