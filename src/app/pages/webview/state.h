#pragma once

// The web search page: the retrieval site in an embedded web view.

#include "ui/core/value.h"
#include "ui/core/web_view.h"

#include <memory>
#include <string>

// Where the web view's controller lands once the view reports its creation. The state holds the
// slot, not the controller, because the controller arrives after the state was made and is stored
// without an action.
struct WebViewControllerSlot {
    std::shared_ptr<ui::WebViewController> controller;  // none: the view has not reported yet
};

struct WebSearchState {
    std::string url;  // the retrieval site: loaded first, and opened by the browser button
    std::string webViewKey;
    std::shared_ptr<WebViewControllerSlot> webViewController = std::make_shared<WebViewControllerSlot>();
    ui::WebViewSettings options;
    double progress = 0.0;  // nothing changes it and nothing shows it

    // The address, the options and the progress; a new key and no controller.
    std::shared_ptr<WebSearchState> clone() const;
};

namespace webview {
std::shared_ptr<WebSearchState> initState(const ui::Args& args);
}  // namespace webview
