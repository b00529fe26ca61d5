/*
 * Shows the state's link in a web view that fills the space below the app bar, with a button
 * handing the same address to the browser. Navigation and console messages go to the handlers of
 * the webview page.
 */
#include "pages/blogview/page.h"

#include "pages/webview/web_page.h"

#include "ui/core/ui.h"
#include "ui/core/web_view.h"
#include "utils/browser.h"

namespace blogview {

// Without a link the view loads nothing and stays empty.
ui::Element buildView(const BlogViewState& state, const fw::Dispatch&, fw::ViewService&) {
    // An absent link becomes "". The button's handler captures its own copy and so does not refer
    // to the state after the build.
    const std::string link = state.link.value_or(std::string());
    return ui::Scaffold({
        .appBar = ui::AppBar({
            .actions = {ui::IconButton({
                .key = "openInBrowser",
                .icon = ui::icons::openInNew,
                .onPressed = [link] { app::openInBrowser(link); },
            })},
        }),
        .body = ui::Column({ui::Expanded(ui::WebView({
                               .key = state.webViewKey,
                               .initialUrl = link,
                               .settings = state.options,
                               .onNavigation = &webview::_shouldOverrideUrlLoading,
                               .onConsoleMessage = &webview::_onConsoleMessage,
                           }))},
                           {.crossAxis = ui::CrossAxisAlignment::stretch}),
    });
}

}  // namespace blogview
