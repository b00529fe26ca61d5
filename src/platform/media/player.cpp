#include "platform/media/player.h"

#include <QUrl>

namespace platform::media {

bool isPlayableAddress(const std::string& address) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme();  // QUrl lower-cases the scheme
    return scheme == u"http" || scheme == u"https";
}

}  // namespace platform::media
