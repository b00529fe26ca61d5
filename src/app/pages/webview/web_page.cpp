/*
 * Supplies what the web pages share: view settings, unique view keys, the rule for navigations and
 * console logging.
 */
#include "pages/webview/web_page.h"

#include "utils/browser.h"

#include <QLoggingCategory>
#include <QUrl>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcWebPage, "college.app.webview")

namespace webview {
namespace {

// The schemes the web view is left to handle itself (it loads only the web ones of them).
constexpr std::array<std::string_view, 7> kViewSchemes = {"http", "https",      "file", "chrome",
                                                          "data", "javascript", "about"};

}  // namespace

ui::WebViewSettings webViewOptions() {
    return {.useNavigationCallback = true, .mediaPlaybackRequiresUserGesture = false};
}

std::string newWebViewKey() {
    // Counts for the whole run and is never reset: the first key is webView1, the next webView2.
    static int made = 0;
    return "webView" + std::to_string(++made);
}

ui::NavigationAction _shouldOverrideUrlLoading(const std::string& url) {
    // Lower-cased to match the table. An address without a scheme gives an empty text, which is
    // not in the table.
    const std::string scheme = QUrl(QString::fromStdString(url)).scheme().toLower().toStdString();
    if (std::find(kViewSchemes.begin(), kViewSchemes.end(), scheme) != kViewSchemes.end())
        return ui::NavigationAction::allow;
    // The view's load is cancelled without waiting for the outcome, so mailto: never loads here.
    app::openInBrowser(url, {.askFirst = true});
    return ui::NavigationAction::cancel;
}

void _onConsoleMessage(const std::string& message) {
    qCInfo(lcWebPage).noquote() << QString::fromStdString(message);
}

}  // namespace webview
