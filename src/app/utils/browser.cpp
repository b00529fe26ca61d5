#include "utils/browser.h"

#include "platform/launcher/launcher.h"

#include <QLoggingCategory>
#include <QUrl>

Q_LOGGING_CATEGORY(lcBrowser, "college.app.browser")

namespace app {

bool isWebAddress(const std::string& url) {
    const QUrl address(QString::fromStdString(url).trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

QCoro::Task<> openInBrowser(std::string url) {
    if (!isWebAddress(url)) {
        qCInfo(lcBrowser) << "not opened in the browser: not a web address";
        co_return;
    }
    co_await platform::launcher().launch(std::move(url));
}

}  // namespace app
