#pragma once

#include "framework/action.h"
#include "pages/elective/diselective/item/state.h"

#include <string>

enum class DiselectiveAction { action, delete_, init, reload };

class DiselectiveActionCreator {
  public:
    static constexpr fw::ActionOf<DiselectiveAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<DiselectiveAction::init, DiselectiveList> init{};
    static constexpr fw::ActionOf<DiselectiveAction::reload> onReload{};
    // The row's id; sent from the row, taken by the page's effect.
    static constexpr fw::ActionOf<DiselectiveAction::delete_, std::string> onDelete{};
};
