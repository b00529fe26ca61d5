#pragma once

// The student's own forum activity: the posts they wrote, or the posts they replied to.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/discuss/post_rows.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>

using MineItemState = forum::PostRow;

struct DiscussMineState : fw::Cloneable<DiscussMineState>, GlobalBaseState {
    forum::PostRows list;
    // The two tabs keep their own highlight.
    std::shared_ptr<ui::SelectionController> kindSelection = ui::SelectionController::create(0, 2);
    // userInfo: from GlobalBaseState; its access token is sent with every request.
};

struct MineApState : fw::ListState<MineItemState, MineApState> {
    std::string getItemType(int) const { return "discussMineItem"; }
};

namespace discuss_mine {
std::shared_ptr<DiscussMineState> initState(const ui::Args& args);
}  // namespace discuss_mine
