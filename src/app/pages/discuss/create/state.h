#pragma once

// The post editor: a new post, or the student's own post changed, as a board, a title and plain
// text.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>
#include <vector>

// An entry of the board drop-down.
struct BoardChoice {
    std::string name;
    int value = 0;
};

// Its clones share the controllers and focus nodes.
struct DiscussCreateState : fw::Cloneable<DiscussCreateState>, GlobalBaseState {
    std::shared_ptr<ui::TextController> titleController = ui::TextController::create();
    // Attached to no field: finishing the title's edit passes the focus through it.
    std::shared_ptr<ui::FocusNode> titleFocusNode = ui::FocusNode::create();
    std::shared_ptr<ui::TextController> contentController = ui::TextController::create();
    std::shared_ptr<ui::FocusNode> contentFocusNode = ui::FocusNode::create();
    int type = 1;  // the post's board
    int id = 0;    // the post to change; 0 for a new one
    std::vector<BoardChoice> types;
    // userInfo: from GlobalBaseState; its access token authorises the requests.
};

namespace discuss_create {
// The "id" argument; 0 without one.
std::shared_ptr<DiscussCreateState> initState(const ui::Args& args);
}  // namespace discuss_create
