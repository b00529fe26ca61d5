#pragma once

#include "framework/component.h"
#include "pages/main/item/state.h"
#include "ui/core/controllers.h"
#include "ui/core/value.h"

#include <memory>
#include <vector>

using ItemList = std::vector<std::shared_ptr<ItemState>>;

// The home pane's state, which is also the source of its notice list adapter.
struct MainState : fw::Cloneable<MainState> {
    std::shared_ptr<ItemList> list;  // none under the Windows shell
    std::shared_ptr<ui::ScrollController> scrollController;

    int itemCount() const { return list ? static_cast<int>(list->size()) : 0; }
    std::string getItemType(int) const { return "news"; }
    std::shared_ptr<ItemState> getItemData(int index) const {
        return list->at(static_cast<std::size_t>(index));
    }
    void setItemData(int index, std::shared_ptr<ItemState> item) {
        if (list && index >= 0 && index < itemCount())
            (*list)[static_cast<std::size_t>(index)] = std::move(item);
    }
};

namespace main_page {
// The pane's own first state (opened by its route): no rows, a scroll controller that prints its
// position.
std::shared_ptr<MainState> initState(const ui::Args& args);
}  // namespace main_page
