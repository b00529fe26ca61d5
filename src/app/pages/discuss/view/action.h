#pragma once

#include "framework/action.h"
#include "pages/discuss/view/state.h"

#include <cstdint>

enum class DiscussViewAction { action, init, onInit, onDelete };

// What a delete removes: the post (type 1) or one reply (type 2).
struct DeleteTarget {
    int type = 0;
    std::int64_t id = 0;
};

class DiscussViewActionCreator {
  public:
    static constexpr fw::ActionOf<DiscussViewAction::init, ReplyItems> onInit{};
    // Loads the post again.
    static constexpr fw::ActionOf<DiscussViewAction::onInit> reload{};
    static constexpr fw::ActionOf<DiscussViewAction::onDelete, DeleteTarget> onDelete{};
};
