#pragma once

#include <QByteArray>
#include <QCache>
#include <QObject>
#include <QSet>

namespace ui::qt {

// Loads pictures over http(s) once, through the installed picture fetch (picture_fetch.h), and keeps
// their encoded bytes in a memory cache shared by every image element (they are decoded at the
// size they are shown, see Pictures). Other schemes and replies that are no picture are refused
// (the placeholder stays).
class ImageLoader : public QObject {
    Q_OBJECT
  public:
    static ImageLoader& instance();
    // The picture's bytes if they are cached; otherwise starts loading them and returns null.
    QByteArray get(const QString& url);
    bool failed(const QString& url) const { return failed_.contains(url); }

  signals:
    void loaded(const QString& url);

  private:
    ImageLoader() = default;
    friend struct ImageArrival;
    void arrived(const QString& url, QByteArray bytes);

    QCache<QString, QByteArray> cache_{32 * 1024 * 1024};  // cost in bytes
    QSet<QString> pending_;
    QSet<QString> failed_;
};

}  // namespace ui::qt
