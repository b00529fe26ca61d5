#include "ui/qt/image_loader.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace ui::qt {

ImageLoader& ImageLoader::instance() {
    static ImageLoader* loader = new ImageLoader();  // lives as long as the process
    return *loader;
}

ImageLoader::ImageLoader() : net_(new QNetworkAccessManager(this)) {
    net_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QByteArray ImageLoader::get(const QString& url) {
    if (QByteArray* bytes = cache_.object(url)) return *bytes;
    if (pending_.contains(url) || failed_.contains(url)) return {};
    QUrl u(url);
    if (u.scheme() != "http" && u.scheme() != "https") {
        failed_.insert(url);
        return {};
    }
    pending_.insert(url);
    QNetworkRequest request(u);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = net_->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        pending_.remove(url);
        QByteArray bytes;
        if (reply->error() == QNetworkReply::NoError) bytes = reply->readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (bytes.isEmpty() || !QImageReader(&buffer).canRead()) {
            failed_.insert(url);
        } else if (!cache_.insert(url, new QByteArray(bytes), bytes.size())) {
            failed_.insert(url);  // larger than the whole cache
        }
        emit loaded(url);
    });
    return {};
}

}  // namespace ui::qt
