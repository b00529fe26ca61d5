/*
 * Sets up the web search page: its first state, the copying of that state and its progress
 * reducer.
 */
#include "pages/webview/page.h"

#include "pages/webview/action.h"
#include "pages/webview/web_page.h"

#include "platform/settings/settings.h"

// The controller is left out because it belongs to the view built under the old key. The copy's
// new key makes a new view, which reports a controller of its own into the copy's empty slot.
std::shared_ptr<WebSearchState> WebSearchState::clone() const {
    auto next = std::make_shared<WebSearchState>();
    next->url = url;
    next->webViewKey = webview::newWebViewKey();
    next->options = options;
    next->progress = progress;
    return next;
}

namespace webview {
namespace {

using State = std::shared_ptr<WebSearchState>;

State _onProgressChanged(const State& state, const int& percent) {
    auto next = state->clone();
    // Dividing by 100.0 keeps the fraction: 45 becomes 0.45, where integer division would give 0.
    next->progress = percent / 100.0;
    return next;
}

}  // namespace

// Arguments are ignored.
std::shared_ptr<WebSearchState> initState(const ui::Args&) {
    auto state = std::make_shared<WebSearchState>();
    // Read once here, so a later change of the setting does not reach an open page.
    state->url = platform::settings().webSearchUrl.toStdString();
    state->webViewKey = newWebViewKey();
    state->options = webViewOptions();
    return state;
}

}  // namespace webview

WebSearchPage::WebSearchPage()
    : Page({
          .initState = &webview::initState,
          .effect = {{WebSearchAction::action, &fw::noEffect<WebSearchState>}},
          .reducer = {{WebSearchAction::action, &fw::clonedState<WebSearchState>},
                      fw::on(webview::onProgressChanged, &webview::_onProgressChanged)},
          .view = &webview::buildView,
          .typeName = "WebSearchPage",
      }) {}
