#pragma once

// Today's merit record of one book: the form of check-item groups, or the notice that today's
// record is stored.

#include "common/utilites/dialogs.h"
#include "framework/component.h"
#include "global_store/global_base_state.h"
#include "pages/record/checkitem/state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MenuLink {
    std::string title;
    std::string href;  // kept with the entry; nothing opens it
};

// The add-item dialog while it is open: how to close it once the item is saved.
struct OpenDialog {
    DialogClose close;
};

struct RecordCreateState : fw::Cloneable<RecordCreateState>, GlobalBaseState {
    std::int64_t id = 0;  // the merit book
    // 0: today's record is stored; 1: it is still to be made; -1: not given.
    std::int64_t complete = -1;
    std::optional<CheckGroups> groups;  // none until the load has built a form
    std::vector<MenuLink> menuLinks = {{"新增功课", ""}};
    std::shared_ptr<ui::TextController> itemNameController = std::make_shared<ui::TextController>();
    std::shared_ptr<ui::FocusNode> focusNode = std::make_shared<ui::FocusNode>();
    std::shared_ptr<OpenDialog> itemDialog = std::make_shared<OpenDialog>();
    // userInfo: from GlobalBaseState; its access token authorises every request.
};

namespace record_create {
// The "id" and "complete" arguments.
std::shared_ptr<RecordCreateState> initState(const ui::Args& args);
}  // namespace record_create
