/*
 * Defines the page's actions; the one that matters carries the loaded handout rows from the effect
 * to the reducer.
 */
#pragma once

#include "framework/action.h"
#include "pages/lesson/downresource/item/state.h"

enum class DownResourceAction { action, init };

class DownResourceActionCreator {
  public:
    static constexpr fw::ActionOf<DownResourceAction::action> action{};  // nothing sends it
    static constexpr fw::ActionOf<DownResourceAction::init, ResourceList> onInit{};
};
