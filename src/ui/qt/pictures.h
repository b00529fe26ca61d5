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
    // Said by a widget that no longer shows the picture at `size`: unless another widget shows
    // it too, the cache lets it go right after, and its pixels go back to the system.
    void letGo(const EncodedPicture& picture, QSize size);
    // Whether decodes are under way; settled() follows once they are all delivered.
    bool decoding() const { return !pending_.isEmpty(); }
    // Delivers every decode started so far, waiting for the running ones (screenshots, tests).
    void finishDecoding();

    // Whether the picture at `size` is in the cache; for tests.
    bool isCached(const EncodedPicture& picture, QSize size) const;

    // How many decodes were started; for tests and benchmarks.
    int decodesStarted() const { return decodesStarted_; }

  signals:
    void decoded(const QString& key, const QImage& image);
    void settled();

  private:
    Pictures();
    // Waits for the running decodes, drops the queued ones and their deliveries, and ends the
    // worker threads; run when the application object goes.
    static void endWorkers();
    static QString cacheKey(const QString& key, QSize size);

    QThreadPool workers_;
    QCache<QString, QImage> cache_{32 * 1024 * 1024};  // cost in bytes
    QHash<QString, QSize> natural_;
    QSet<QString> pending_;
    QSet<QString> failed_;
    QSet<QString> letGo_;  // cache keys no widget may show any more
    int decodesStarted_ = 0;
    QTimer trim_;
};

}  // namespace ui::qt
