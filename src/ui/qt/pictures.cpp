#include "ui/qt/pictures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QTimer>

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui::qt {

namespace {

// A reader over the picture's file or bytes; `buffer` must outlive it.
void openReader(const EncodedPicture& picture, QImageReader& reader, QBuffer& buffer) {
    if (!picture.file.isEmpty()) {
        reader.setFileName(picture.file);
    } else {
        buffer.setData(picture.bytes);
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
}

// Runs on a worker thread. JPEG pictures are decoded straight at a reduced scale.
QImage decode(const EncodedPicture& picture, QSize size) {
    QBuffer buffer;
    QImageReader reader;
    openReader(picture, reader, buffer);
    reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull()) return {};
    if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The formats the raster painter copies without converting.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

}  // namespace

Pictures& Pictures::instance() {
    static Pictures* pictures = new Pictures();  // lives as long as the process
    return *pictures;
}

void Pictures::endWorkers() {
    Pictures& pictures = instance();
    pictures.workers_.clear();
    pictures.workers_.waitForDone();
    // Their deliveries would reach no one.
    QCoreApplication::removePostedEvents(&pictures, QEvent::MetaCall);
    pictures.pending_.clear();
}

Pictures::Pictures() {
    workers_.setMaxThreadCount(2);
    // The workers end with the application, before the process unloads the decoders they ran:
    // no decode outlives it, and no worker thread is left at exit.
    qAddPostRoutine(&Pictures::endWorkers);
    // Decoding leaves freed scratch in the heaps (the decoder's buffers, the full-scale steps):
    // once a burst of decodes is over, that memory goes back to the system.
    trim_.setSingleShot(true);
    trim_.setInterval(500);
    connect(&trim_, &QTimer::timeout, this, [] {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    });
}

void Pictures::letGo(const EncodedPicture& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) return;
    const bool queued = !letGo_.isEmpty();
    letGo_.insert(cacheKey(picture.key, size));
    if (queued) return;
    // Looked at once the event that let it go is over (a decode being delivered holds a copy
    // until then): what only the cache still holds leaves it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (const QString& key : std::as_const(letGo_)) {
                if (const QImage* image = cache_.object(key); image && image->isDetached()) cache_.remove(key);
            }
            letGo_.clear();
        },
        Qt::QueuedConnection);
}

QString Pictures::cacheKey(const QString& key, QSize size) {
    return key + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

QSize Pictures::naturalSize(const EncodedPicture& picture) {
    if (picture.isNull()) return {};
    if (const auto it = natural_.constFind(picture.key); it != natural_.constEnd()) return *it;
    QBuffer buffer;
    QImageReader reader;
    openReader(picture, reader, buffer);
    const QSize size = reader.canRead() ? reader.size() : QSize();
    natural_.insert(picture.key, size.isValid() ? size : QSize());
    return size.isValid() ? size : QSize();
}

QImage Pictures::scaled(const EncodedPicture& picture, QSize size) {
    if (picture.isNull() || size.isEmpty()) return {};
    const QString key = cacheKey(picture.key, size);
    if (const QImage* image = cache_.object(key)) return *image;
    if (pending_.contains(key) || failed_.contains(key)) return {};
    pending_.insert(key);
    ++decodesStarted_;
    workers_.start([this, picture, size, key] {
        auto image = std::make_shared<QImage>(decode(picture, size));
        QMetaObject::invokeMethod(
            this,
            [this, image, key, pictureKey = picture.key] {
                pending_.remove(key);
                if (pending_.isEmpty()) trim_.start();
                if (image->isNull()) {
                    failed_.insert(key);
                } else {
                    cache_.insert(key, new QImage(*image), image->sizeInBytes());
                }
                emit decoded(pictureKey, *image);
                if (pending_.isEmpty()) emit settled();
            },
            Qt::QueuedConnection);
    });
    return {};
}

bool Pictures::isCached(const EncodedPicture& picture, QSize size) const {
    return cache_.contains(cacheKey(picture.key, size));
}

void Pictures::finishDecoding() {
    while (!pending_.isEmpty()) {
        workers_.waitForDone();
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
}

}  // namespace ui::qt
