/*
 * Sorts an address into load here, offer to the page, or refuse, going by its scheme, its host and
 * whether the main frame asks. The tests run from malformed input to known schemes, so the last
 * line sees only schemes that no earlier test claimed.
 */
#include "platform/webview/navigation.h"

#include <QUrl>

namespace platform::webview {

Destination destinationOf(const std::string& url, bool mainFrame) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || address.scheme().isEmpty()) return Destination::refused;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return address.host().isEmpty() ? Destination::refused : Destination::view;
    if (scheme == QLatin1String("about")) {
        const QString page = address.path();
        if (page == QLatin1String("blank")) return Destination::view;
        return !mainFrame && page == QLatin1String("srcdoc") ? Destination::view : Destination::refused;
    }
    // A data: page at the top would show content under an address that names no site.
    if (scheme == QLatin1String("data")) return mainFrame ? Destination::refused : Destination::view;
    if (scheme == QLatin1String("file") || scheme == QLatin1String("javascript")) return Destination::refused;
    // For example, tel:123 gives outside in the main frame and refused in a frame within the page.
    return mainFrame ? Destination::outside : Destination::refused;
}

}  // namespace platform::webview
