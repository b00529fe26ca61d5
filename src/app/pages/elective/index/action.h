/*
 * Declares the messages of the selection page. Rows travel only with onInit; onReload asks for a
 * new load and done starts the save, both without data.
 */
#pragma once

#include "framework/action.h"
#include "pages/elective/index/item/state.h"

enum class ElectiveAction { action, done, init, reload };

class ElectiveActionCreator {
  public:
    static constexpr fw::ActionOf<ElectiveAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<ElectiveAction::init, ElectiveList> onInit{};
    static constexpr fw::ActionOf<ElectiveAction::reload> onReload{};
    static constexpr fw::ActionOf<ElectiveAction::done> done{};  // the save icon
};
