#pragma once

// The flat checklist of a book's done items: its ungrouped check items, then the student's own.

#include "framework/action.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/record/create2_item/component.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

using Create2Items = std::vector<std::shared_ptr<Create2ItemState>>;

struct Create2IndexState : fw::Cloneable<Create2IndexState>, GlobalBaseState {
    std::optional<Create2Items> items;  // none until the load has built the list
    std::int64_t id = 0;                // the merit book
    // userInfo: from GlobalBaseState; its access token authorises every request.
};

enum class Create2IndexAction { action, done, init };

class Create2IndexActionCreator {
  public:
    static constexpr fw::ActionOf<Create2IndexAction::init, Create2Items> onInit{};
    static constexpr fw::ActionOf<Create2IndexAction::done> onDone{};
};
