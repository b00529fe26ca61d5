// The renderer's picture fetch over the HTTP gateway: the pictures of network images and of the
// rich-text editor obey the gateway's rules (size limit, same-origin redirects, the client's own
// trust, the address check), as the HTML view's pictures do.

#include "ui/qt/picture_fetch.h"
#include "kinds.h"
#include "platform/html/image_data.h"
#include "platform/http/http_client.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRendererPictures, "college.ui.pictures")

namespace ui::platform_views {

namespace {

QCoro::Task<QByteArray> fetchOverGateway(QUrl address) {
    try {
        platform::http::Options options;
        options.receiveTimeout = std::chrono::seconds(10);
        options.maxBodyBytes = platform::html::kMaxImageBytes;
        const std::unique_ptr<platform::http::HttpClient> client = platform::http::makeClient(options);
        platform::http::Request request;
        request.path = address.toString();
        const platform::http::Response response = co_await client->send(request);
        if (response.body.is_string()) co_return QByteArray::fromStdString(response.body.get<std::string>());
    } catch (const std::exception& e) {
        // The error names the path only, never the query.
        qCInfo(lcRendererPictures) << "a picture did not load:" << e.what();
    }
    co_return QByteArray();
}

}  // namespace

void installPictureFetch() {
    ui::qt::setPictureFetch(fetchOverGateway);
}

}  // namespace ui::platform_views
