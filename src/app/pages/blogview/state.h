#pragma once

// The blog view page: one web page, given by its address, in an embedded web view.

#include "ui/core/value.h"
#include "ui/core/web_view.h"

#include <memory>
#include <optional>
#include <string>

struct BlogViewState {
    // The page shown and opened by the browser button. A fresh state holds the search engine's home
    // page (a setting); the page's first state always takes the argument instead.
    std::optional<std::string> link;
    std::optional<std::string> content = std::string();  // kept, not shown
    std::optional<std::string> title = std::string();    // kept, not shown
    std::string webViewKey;
    ui::WebViewSettings options;

    BlogViewState();
    // The link, the content and the title; a new key.
    std::shared_ptr<BlogViewState> clone() const;
};

namespace blogview {
// From the arguments "content", "link" and "title"; a missing one is absent.
std::shared_ptr<BlogViewState> initState(const ui::Args& args);
}  // namespace blogview
