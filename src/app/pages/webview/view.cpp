/*
 * Draws the web search page: the embedded site, a bar button that opens it in the browser, and
 * back, forward and reload below. The buttons and the web view are linked by the shared controller
 * slot, which the view fills when it is created and the buttons read when pressed.
 */
#include "pages/webview/page.h"

#include "pages/webview/web_page.h"

#include "ui/core/ui.h"
#include "ui/core/web_view.h"
#include "utils/browser.h"

namespace webview {
namespace {

// Moves the web view once it has reported its creation; before that a press does nothing.
ui::Element _buildButton(std::string key, const char* icon, std::shared_ptr<WebViewControllerSlot> slot,
                         void (ui::WebViewController::*move)()) {
    // Takes the move as a pointer to a member function, so one builder serves all three buttons.
    return ui::RaisedButton({
        .key = std::move(key),
        .child = ui::Icon(icon),
        .onPressed =
            [slot = std::move(slot), move] {
                // Checked at each press and not while building, because the buttons are built
                // before the view has reported its controller.
                if (slot->controller) (slot->controller.get()->*move)();
            },
    });
}

}  // namespace

ui::Element buildView(const WebSearchState& state, const fw::Dispatch&, fw::ViewService&) {
    // A copy of the shared pointer, so the callbacks keep the slot alive even after this state is
    // replaced. Filling the slot dispatches nothing and therefore causes no rebuild. The browser
    // button uses the state's address, which is the start page and not the page the user has since
    // moved to.
    const auto slot = state.webViewController;
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .title = ui::Text("图文检索"),
            .actions = {ui::IconButton({
                .key = "openInBrowser",
                .icon = ui::icons::openInNew,
                .onPressed = [url = state.url] { app::openInBrowser(url); },
            })},
        }),
        .body = ui::Column(
            {
                ui::Expanded(ui::WebView({
                    .key = state.webViewKey,
                    .initialUrl = state.url,
                    .settings = state.options,
                    .onCreated =
                        [slot](std::shared_ptr<ui::WebViewController> c) { slot->controller = std::move(c); },
                    .onNavigation = &_shouldOverrideUrlLoading,
                    .onConsoleMessage = &_onConsoleMessage,
                })),
                ui::Padding(
                    ui::EdgeInsets::all(8),
                    ui::Row(
                        {
                            _buildButton("back", ui::icons::arrowBack, slot, &ui::WebViewController::goBack),
                            _buildButton("forward", ui::icons::arrowForward, slot,
                                         &ui::WebViewController::goForward),
                            _buildButton("reload", ui::icons::refresh, slot, &ui::WebViewController::reload),
                        },
                        {.mainAxis = ui::MainAxisAlignment::center, .spacing = 16})),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace webview
