/*
 * Judges an address by what QUrl makes of it: a failed parse, an empty host or another scheme
 * gives the empty string.
 */
#include "shared/web/web_address.h"

#include <QString>
#include <QUrl>

std::string webScheme(const std::string& address, AddressReading reading) {
    QString text = QString::fromStdString(address);
    if (reading == AddressReading::trimmed) text = text.trimmed();
    const QUrl url(text, reading == AddressReading::tolerant ? QUrl::TolerantMode : QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return {};
    // QUrl keeps schemes in lower case.
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return {};
    return scheme.toStdString();
}
