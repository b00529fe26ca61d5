#pragma once

// The post view: one post and its replies, each as a card with its author, time and content.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One card: the post itself (kind 0) or a reply (kind 1).
struct ReplyItemState : fw::Cloneable<ReplyItemState>, GlobalBaseState {
    int itemKind = 0;
    std::int64_t id = 0;    // the post's id, or the reply's
    std::string title;      // the post's (kind 0); kept, not shown
    std::string content;    // the HTML content
    std::string account;    // the author's account
    std::string createdAt;  // as the service sends it
    std::int64_t student = 0;  // the author's user id
    // userInfo: the signed-in user when the list was built; an item is its author's to edit.

    bool isOwn() const { return userInfo && userInfo->id && *userInfo->id == student; }
};

using ReplyItems = std::vector<std::shared_ptr<ReplyItemState>>;

struct DiscussViewState : fw::Cloneable<DiscussViewState>, GlobalBaseState {
    ReplyItems replyItems;  // the post first, then its replies in the service's order
    int id = 0;             // the post
    // userInfo: from GlobalBaseState.
};

struct ReplyApState : fw::ListState<ReplyItemState, ReplyApState> {
    std::string getItemType(int) const { return "replyItem"; }
};

namespace discuss_view {
// The "id" argument; 0 without one.
std::shared_ptr<DiscussViewState> initState(const ui::Args& args);
}  // namespace discuss_view
