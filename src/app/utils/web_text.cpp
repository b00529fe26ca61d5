#include "utils/web_text.h"

#include <QString>
#include <QTextDocumentFragment>
#include <QUrl>

std::string plainTextOf(const std::string& html) {
    return QTextDocumentFragment::fromHtml(QString::fromStdString(html))
        .toPlainText()
        .simplified()
        .toStdString();
}

bool isWebAddress(const std::string& address) {
    // Tolerant: raw characters outside ASCII (Chinese file names) stand in such addresses, and the
    // network layer encodes them.
    const QUrl url(QString::fromStdString(address), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}
