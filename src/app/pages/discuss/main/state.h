#pragma once

// The forum's board list: one board's posts (or a search's) as a paged list of cards.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/discuss/post_rows.h"
#include "ui/core/controllers.h"
#include "ui/core/refresh_list.h"
#include "ui/core/value.h"

#include <memory>
#include <string>
#include <vector>

using DiscussItemState = forum::PostRow;
using DiscussRows = forum::PostRows;

// An entry of the app bar's menu.
struct DiscussMenu {
    std::string name;
    int id = 0;
};

// Its clones share the controllers and the focus node for the life of the page.
struct DiscussIndexState : fw::Cloneable<DiscussIndexState>, GlobalBaseState {
    std::shared_ptr<ui::RefreshController> refreshController = ui::RefreshController::create();
    std::shared_ptr<ui::ScrollController> scrollController = ui::ScrollController::create();
    // The page the next load-more asks for, of the board and search text the rows were asked with.
    int page = 1;
    std::string listBoard = "1";  // the board in decimal, "" for all boards (a search)
    std::string search;
    // The board a reload asks for: the last tapped board whose posts arrived.
    int type = 1;
    // When the last load-more brought rows ("09:5"); empty until then.
    std::string updateTime;
    DiscussRows list;
    std::vector<DiscussMenu> menus = {{"发帖", 2}, {"个人帖子", 1}};
    std::shared_ptr<ui::TextController> searchController = ui::TextController::create();
    // Attached to no field: finishing the search field's edit hands the focus here.
    std::shared_ptr<ui::FocusNode> focusNode = ui::FocusNode::create();
    // The board strip keeps its own highlight, whatever the loads find.
    std::shared_ptr<ui::SelectionController> boardSelection = ui::SelectionController::create(0, 6);
    // userInfo: from GlobalBaseState; its access token is sent with every request.
};

// The adapter's view of the page state: the rows on screen.
struct DiscussApState : fw::ListState<DiscussItemState, DiscussApState> {
    std::string getItemType(int) const { return "DiscussItem"; }
};

namespace discuss_main {
std::shared_ptr<DiscussIndexState> initState(const ui::Args& args);
}  // namespace discuss_main
