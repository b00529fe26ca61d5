#pragma once

#include <QByteArray>
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <QTimer>

namespace ui::qt {

// An encoded picture: a file, or bytes in memory. `key` names it in the caches: the file's path,
// the address it was loaded from, or the bytes' length and hash.
struct EncodedPicture {
    QString key;
    QString file;      // read from here when set
    QByteArray bytes;  // otherwise decoded from these
    bool isNull() const { return key.isEmpty(); }
};

// Pictures decoded at the size they are drawn, on worker threads, and kept in a cache of bounded
// size: painting a picture only copies its pixels, and no full-size copy stays in memory. Used on
// the UI thread.
class Pictures : public QObject {
    Q_OBJECT

  public:
    static Pictures& instance();

    // The picture's own size in pixels, read from its header alone; empty when it cannot be read.
    QSize naturalSize(const EncodedPicture& picture);
    // The picture at exactly `size` pixels when it is cached; otherwise a null image, and its
    // decoding starts: decoded() follows with the picture, or a null image when it failed.
    QImage scaled(const EncodedPicture& picture, QSize size);
    // Delivers every decode started so far, waiting for the running ones (screenshots, tests).
    void finishDecoding();

    // How many decodes were started; for tests and benchmarks.
    int decodesStarted() const { return decodesStarted_; }

  signals:
    void decoded(const QString& key, const QImage& image);

  private:
    Pictures();
    static QString cacheKey(const QString& key, QSize size);

    QThreadPool workers_;
    QCache<QString, QImage> cache_{32 * 1024 * 1024};  // cost in bytes
    QHash<QString, QSize> natural_;
    QSet<QString> pending_;
    QSet<QString> failed_;
    int decodesStarted_ = 0;
    QTimer trim_;
};

}  // namespace ui::qt
