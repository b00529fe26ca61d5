#pragma once

// The messages pane: the notices its shell holds, below a toggle of the three notice types.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>
#include <vector>

// One notice row, built by the shells from the notices reply.
struct NewsItemState : fw::Cloneable<NewsItemState> {
    int type = 0;
    std::string title;
    std::string content;
    int id = 0;
    int watched = 0;
    std::string createdAt;
};

// Lists of notices are shared between the shell, the pane and its adapter, never copied.
using NewsList = std::vector<std::shared_ptr<NewsItemState>>;

struct MessageState : GlobalBaseState {
    std::shared_ptr<ui::SelectionController> tabController;
    std::vector<ui::ValueMap> tabList;
    std::string currentTab;
    std::shared_ptr<NewsList> newsList;  // none: no notices yet
    // The toggle's selection. The shells recompute this state on every change, so the selection
    // lives in the shell and is handed in here; without it the toggle would fall back to its first
    // label whenever a list arrives.
    std::shared_ptr<ui::SelectionController> typeSelection;

    // Everything but the tab controller.
    std::shared_ptr<MessageState> clone() const {
        auto next = std::make_shared<MessageState>(*this);
        next->tabController.reset();
        return next;
    }
};

namespace message {
// The pane's first state when built on its own (the shells compute theirs).
std::shared_ptr<MessageState> initState(const ui::Args& args);
}  // namespace message
