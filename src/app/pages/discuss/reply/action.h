#pragma once

#include "framework/action.h"
#include "pages/discuss/reply/state.h"

#include <string>

enum class ReplyAction { action, create, init, onSubmit };

class ReplyActionCreator {
  public:
    // Shows the editor on the starting text of a new reply.
    static constexpr fw::ActionOf<ReplyAction::create> create{};
    // Shows the editor on a stored reply's content.
    static constexpr fw::ActionOf<ReplyAction::init, std::string> onInit{};
    static constexpr fw::ActionOf<ReplyAction::onSubmit> onSubmit{};
};
