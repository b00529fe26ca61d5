#include "utils/browser.h"

#include "platform/launcher/launcher.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcBrowser, "college.app.browser")

namespace app {

bool isDownloadAddress(const std::string& url) {
    return webScheme(url, AddressReading::strict) == "https";
}

QCoro::Task<> openInBrowser(std::string url, AddressReading reading) {
    if (!isWebAddress(url, reading)) {
        qCInfo(lcBrowser) << "not opened in the browser: not a web address";
        co_return;
    }
    co_await platform::launcher().launch(std::move(url));
}

}  // namespace app
