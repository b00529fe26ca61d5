/*
 * Fetches network pictures once per address and shares the results through one process-wide
 * object. A call to load() records the address as loading and starts a coroutine, which hands its
 * result to arrived(); that updates the state and cache, then emits finished(). The states outlast
 * the cached pictures, so state() has to consult both.
 */
#include "platform/html/network_pictures.h"

#include "platform/html/image_data.h"
#include "platform/http/http_client.h"

#include <QLoggingCategory>
#include <QPointer>

#include <QCoro/QCoroTask>

Q_LOGGING_CATEGORY(lcHtmlPictures, "college.platform.html")

namespace platform::html {

// The header befriends this struct by name, which lets a coroutine in the unnamed namespace below
// reach the private arrived(). It must stay outside that namespace to match the friend
// declaration.
struct PictureArrival {
    static void deliver(NetworkPictures* pictures, const QString& address, const QImage& picture) {
        pictures->arrived(address, picture);
    }
};

namespace {

// A named coroutine that owns its inputs: it may outlive whoever started it.
QCoro::Task<> fetchPicture(QPointer<NetworkPictures> pictures, QString address) {
    QImage picture;
    try {
        http::Options options;
        options.receiveTimeout = std::chrono::seconds(10);
        options.maxBodyBytes = kMaxImageBytes;
        const std::unique_ptr<http::HttpClient> client = http::makeClient(options);
        http::Request request;
        request.path = address;
        const http::Response response = co_await client->send(request);
        // A body that is not a string leaves the picture null, which arrived() records as failed.
        if (response.body.is_string())
            picture = decodePicture(QByteArray::fromStdString(response.body.get<std::string>()));
        if (picture.isNull()) qCInfo(lcHtmlPictures) << "a picture could not be decoded";
    } catch (const std::exception& e) {
        // The error names the path only, never the query.
        qCInfo(lcHtmlPictures) << "a picture did not load:" << e.what();
    }
    // Reached after a caught error too, so the address does not stay in the loading state.
    if (pictures) PictureArrival::deliver(pictures.data(), address, picture);
}

}  // namespace

NetworkPictures& NetworkPictures::instance() {
    static NetworkPictures* pictures = new NetworkPictures();  // lives as long as the process
    return *pictures;
}

NetworkPictures::State NetworkPictures::state(const QString& address) const {
    const State s = states_.value(address, State::unknown);
    // A picture pushed out of the cache is loaded again when asked for.
    if (s == State::loaded && !cache_.contains(address)) return State::unknown;
    return s;
}

QImage NetworkPictures::picture(const QString& address) const {
    const QImage* p = cache_.object(address);
    return p ? *p : QImage();
}

void NetworkPictures::load(const QString& address) {
    const State s = state(address);
    // A failed address is not tried again while this object lives.
    if (s == State::loading || s == State::loaded || s == State::failed) return;
    if (!isNetworkPicture(QUrl(address))) {
        states_.insert(address, State::failed);
        emit finished(address, QImage());
        return;
    }
    // Recorded before the coroutine starts: it runs at once up to its first suspension, and a
    // result delivered that early would otherwise be overwritten with loading.
    states_.insert(address, State::loading);
    fetchPicture(this, address);
}

void NetworkPictures::arrived(const QString& address, const QImage& picture) {
    if (picture.isNull()) {
        states_.insert(address, State::failed);
    } else {
        const qsizetype cost = std::max<qsizetype>(1, picture.sizeInBytes());
        states_.insert(address, State::loaded);
        // The cache owns the copy and may drop it at once if it costs more than the whole limit,
        // so the signal carries the picture itself.
        cache_.insert(address, new QImage(picture), cost);
    }
    emit finished(address, picture);
}

}  // namespace platform::html
