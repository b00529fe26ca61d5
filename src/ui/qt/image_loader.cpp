#include "ui/qt/image_loader.h"

#include "ui/qt/picture_fetch.h"

#include <QBuffer>
#include <QImageReader>
#include <QPointer>
#include <QUrl>

namespace ui::qt {

struct ImageArrival {
    static void deliver(ImageLoader* loader, const QString& url, QByteArray bytes) {
        loader->arrived(url, std::move(bytes));
    }
};

namespace {

// A named coroutine that owns its inputs. The arrival is always delivered from the event loop, never
// inside `get` (a fetch that fails at once would otherwise reload pictures in the middle of a mount).
QCoro::Task<> load(QPointer<ImageLoader> loader, QString url) {
    QByteArray bytes = co_await fetchPicture(QUrl(url));
    if (!loader) co_return;
    QMetaObject::invokeMethod(
        loader.data(),
        [loader, url, bytes = std::move(bytes)]() mutable {
            if (loader) ImageArrival::deliver(loader.data(), url, std::move(bytes));
        },
        Qt::QueuedConnection);
}

}  // namespace

ImageLoader& ImageLoader::instance() {
    static ImageLoader* loader = new ImageLoader();  // lives as long as the process
    return *loader;
}

QByteArray ImageLoader::get(const QString& url) {
    if (QByteArray* bytes = cache_.object(url)) return *bytes;
    if (pending_.contains(url) || failed_.contains(url)) return {};
    const QUrl u(url);
    if (u.scheme() != "http" && u.scheme() != "https") {
        failed_.insert(url);
        return {};
    }
    pending_.insert(url);
    load(this, url);
    return {};
}

void ImageLoader::arrived(const QString& url, QByteArray bytes) {
    pending_.remove(url);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (bytes.isEmpty() || !QImageReader(&buffer).canRead()) {
        failed_.insert(url);
    } else {
        const qsizetype size = bytes.size();
        if (!cache_.insert(url, new QByteArray(std::move(bytes)), size))
            failed_.insert(url);  // larger than the whole cache
    }
    emit loaded(url);
}

}  // namespace ui::qt
