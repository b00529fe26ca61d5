#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>

namespace platform::html {

// Pictures of HTML content loaded over http(s), through the module's HTTP client and without any
// credentials, once per address, kept in a memory cache shared by every HTML view.
class NetworkPictures : public QObject {
    Q_OBJECT
  public:
    enum class State { unknown, loading, loaded, failed };

    static NetworkPictures& instance();

    State state(const QString& address) const;
    // The picture once it has arrived; a null image before and after a failure.
    QImage picture(const QString& address) const;
    // Starts loading unless the address is loading, loaded or failed. Addresses that are not
    // http(s) fail at once.
    void load(const QString& address);

  signals:
    // The address has loaded (with its picture) or failed (with a null image).
    void finished(const QString& address, const QImage& picture);

  private:
    NetworkPictures() = default;
    friend struct PictureArrival;
    void arrived(const QString& address, const QImage& picture);

    QCache<QString, QImage> cache_{128 * 1024 * 1024};  // cost in bytes
    QHash<QString, State> states_;
};

}  // namespace platform::html
