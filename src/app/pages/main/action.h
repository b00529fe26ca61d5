#pragma once

#include "framework/action.h"
#include "pages/main/state.h"

#include <memory>

enum class MainAction { action, initList };
enum class MainListAction { action };
enum class ItemAction { onClick };

// Nothing in the module sends it; the pane's reducer still takes it (a null list: no rows).
namespace main_page {
inline constexpr fw::ActionOf<MainAction::initList, std::shared_ptr<ItemList>> initList{};
}  // namespace main_page
