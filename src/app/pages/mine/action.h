#pragma once

#include "framework/action.h"

// The mine pane's one action: the "退出" row asks for the sign-out.
enum class MineAction { onExit };

class MineActionCreator {
  public:
    static constexpr fw::ActionOf<MineAction::onExit> onExit{};
};
