#pragma once

// The two article lists are one design over two blog sites; a Site holds what differs.

#include <QString>

#include <functional>
#include <string>

namespace articles {

struct Site {
    std::string title;              // in the app bar
    std::function<QString()> root;  // the blog's REST root, from the settings
    std::string pageType;           // as the console's lifecycle lines name the page
    std::string itemType;           // of every row, for the connector and the list adapter
    std::string itemComponent;      // as the console's lifecycle lines name the row component
};

// The first blog site ("fine_index_page") and the second ("culture_index_page").
const Site& fineSite();
const Site& cultureSite();

// Posts per page, for the first page and for every further one: one size keeps the pages in step.
inline constexpr int kPageSize = 10;

}  // namespace articles
