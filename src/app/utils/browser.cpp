#include "utils/browser.h"

#include "platform/launcher/launcher.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBrowser, "college.app.browser")

namespace app {

bool isDownloadAddress(const std::string& url) {
    return webScheme(url, AddressReading::strict) == "https";
}

QCoro::Task<> openInBrowser(std::string url, BrowserOpening opening) {
    if (opening.askFirst) {
        // Awaited on a line of its own: awaited inside the condition, the coroutine's frame was
        // never freed (GCC 12).
        const bool handled = co_await platform::launcher().canLaunch(url);
        if (!handled) co_return;
    } else if (!isWebAddress(url, opening.reading)) {
        qCInfo(lcBrowser) << "not opened in the browser: not a web address";
        co_return;
    }
    co_await platform::launcher().launch(std::move(url));
}

}  // namespace app
