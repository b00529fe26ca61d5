#include "pages/webview/web_page.h"

#include "platform/launcher/launcher.h"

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

// A named coroutine: it owns the address across the waits. The answer is awaited on a line of its
// own: awaited inside the condition, the coroutine's frame was never freed (GCC 12).
QCoro::Task<> openOutside(std::string url) {
    const bool handled = co_await platform::launcher().canLaunch(url);
    if (!handled) co_return;
    co_await platform::launcher().launch(std::move(url));
}

}  // namespace

ui::WebViewSettings webViewOptions() {
    return {.useNavigationCallback = true, .mediaPlaybackRequiresUserGesture = false};
}

std::string newWebViewKey() {
    static int made = 0;
    return "webView" + std::to_string(++made);
}

ui::NavigationAction _shouldOverrideUrlLoading(const std::string& url) {
    const std::string scheme = QUrl(QString::fromStdString(url)).scheme().toLower().toStdString();
    if (std::find(kViewSchemes.begin(), kViewSchemes.end(), scheme) != kViewSchemes.end())
        return ui::NavigationAction::allow;
    openOutside(url);
    return ui::NavigationAction::cancel;
}

void _onConsoleMessage(const std::string& message) {
    qCInfo(lcWebPage).noquote() << QString::fromStdString(message);
}

}  // namespace webview
