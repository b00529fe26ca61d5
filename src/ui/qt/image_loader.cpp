#include "ui/qt/image_loader.h"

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

QImage ImageLoader::get(const QString& url) {
    if (QImage* img = cache_.object(url)) return *img;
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
        QImage img;
        if (reply->error() == QNetworkReply::NoError) img.loadFromData(reply->readAll());
        if (img.isNull()) {
            failed_.insert(url);
        } else {
            cache_.insert(url, new QImage(img), static_cast<int>(img.sizeInBytes()));
        }
        emit loaded(url);
    });
    return {};
}

}  // namespace ui::qt
