#pragma once

#include "framework/action.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <string>
#include <vector>

enum class MessageAction { action, clickTab, changeTab };

// The payload of `changeTab`: the tab controller and the tab maps.
struct ChangeTab {
    std::shared_ptr<ui::SelectionController> control;
    std::vector<ui::ValueMap> tab;
};

// Nothing in the module sends these; the pane's reducers still take them.
namespace message {
inline constexpr fw::ActionOf<MessageAction::clickTab, std::string> clickTab{};
inline constexpr fw::ActionOf<MessageAction::changeTab, ChangeTab> changeTab{};
}  // namespace message
