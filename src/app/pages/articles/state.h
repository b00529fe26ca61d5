#pragma once

#include "pages/articles/posts.h"
#include "ui/core/controllers.h"
#include "ui/core/refresh_list.h"
#include "ui/core/value.h"

#include <cstdint>
#include <memory>
#include <string>

namespace articles {

// A list of one blog's articles. Its clones share the two controllers for the life of the page.
struct ArticleListState : fw::Cloneable<ArticleListState> {
    std::shared_ptr<ui::RefreshController> refreshController = ui::RefreshController::create();
    std::shared_ptr<ui::ScrollController> scrollController = ui::ScrollController::create();
    // Pages of posts shown: the next load asks for the one after.
    std::int64_t page = 1;
    // When rows last arrived ("09:5"); empty until then.
    std::string updateTime;
    Rows list;
};

// The adapter's view of the page state: the rows the page shows, all of one item type.
struct ApState : fw::Cloneable<ApState> {
    Rows list;
    std::string itemType;

    int itemCount() const { return static_cast<int>(list.size()); }
    std::string getItemType(int) const { return itemType; }
    std::shared_ptr<ItemState> getItemData(int index) const {
        return list.at(static_cast<std::size_t>(index));
    }
    void setItemData(int index, std::shared_ptr<ItemState> item) {
        if (index >= 0 && index < itemCount()) list[static_cast<std::size_t>(index)] = std::move(item);
    }
};

std::shared_ptr<ArticleListState> initState(const ui::Args& args);

}  // namespace articles
