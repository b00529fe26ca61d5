#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>

class QNetworkAccessManager;

namespace ui::qt {

// Loads pictures over http(s) once and keeps them in a memory cache shared by every image element.
// Other schemes are refused (the placeholder stays).
class ImageLoader : public QObject {
    Q_OBJECT
  public:
    static ImageLoader& instance();
    // The picture if it is cached; otherwise starts loading it and returns a null image.
    QImage get(const QString& url);
    bool failed(const QString& url) const { return failed_.contains(url); }

  signals:
    void loaded(const QString& url);

  private:
    ImageLoader();
    QNetworkAccessManager* net_;
    QCache<QString, QImage> cache_{64 * 1024 * 1024};  // cost in bytes
    QSet<QString> pending_;
    QSet<QString> failed_;
};

}  // namespace ui::qt
