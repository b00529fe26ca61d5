#pragma once

#include "framework/action.h"
#include "pages/discuss/mine/state.h"

enum class DiscussMineAction { action, init, onSelect };

class DiscussMineActionCreator {
  public:
    static constexpr fw::ActionOf<DiscussMineAction::init, forum::PostRows> init{};
    // The list kind: 1 the student's posts, 2 their replies.
    static constexpr fw::ActionOf<DiscussMineAction::onSelect, int> onSelect{};
};
