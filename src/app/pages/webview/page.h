#pragma once

#include "framework/page.h"
#include "pages/webview/state.h"

// The route "web_search_page": the retrieval site inside the client, with back, forward and
// reload under the view and a button that opens the site in the browser.
class WebSearchPage : public fw::Page<WebSearchState> {
  public:
    WebSearchPage();
};

namespace webview {
ui::Element buildView(const WebSearchState& state, const fw::Dispatch& dispatch, fw::ViewService& service);
}  // namespace webview
