#pragma once

#include "framework/action.h"
#include "pages/discuss/create/state.h"

#include <string>

enum class DiscussCreateAction { action, init, onSave, selectValue };

// A stored post as the form shows it.
struct StoredPost {
    std::string content;
    int type = 1;
    std::string title;
};

class DiscussCreateActionCreator {
  public:
    static constexpr fw::ActionOf<DiscussCreateAction::init, StoredPost> onInit{};
    static constexpr fw::ActionOf<DiscussCreateAction::onSave> onSave{};
    // The board chosen in the drop-down.
    static constexpr fw::ActionOf<DiscussCreateAction::selectValue, int> select{};
};
