#pragma once

// The reply editor: a new reply to a post, or one of the student's own replies rewritten, in the
// rich-text editor.

#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "ui/core/controllers.h"
#include "ui/core/rich_text.h"
#include "ui/core/value.h"

#include <memory>

struct ReplyState : fw::Cloneable<ReplyState>, GlobalBaseState {
    int id = 0;       // the post a new reply answers
    int replyId = 0;  // the reply being rewritten; 0 for a new one
    std::shared_ptr<ui::FocusNode> focusNode = ui::FocusNode::create();
    std::shared_ptr<ui::RichTextController> controller;  // none until the document is there
    bool editorReady = false;
    // userInfo: from GlobalBaseState; its access token authorises the requests.
};

namespace discuss_reply {
// The "id" and "replyId" arguments; 0 for one that is missing.
std::shared_ptr<ReplyState> initState(const ui::Args& args);
}  // namespace discuss_reply
