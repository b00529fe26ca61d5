// Network pictures: addresses as blog sites give them (raw Chinese file names), and the
// placeholder, itself a network picture, where a picture cannot be had.

#include "loopback_http/server.h"
#include "run_task.h"
#include "ui/core/ui.h"
#include "ui/qt/element_view.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

using testing_support::waitUntil;

namespace {

// A single flat colour lets one sampled pixel tell which picture was drawn.
QByteArray png(QColor colour) {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(NetworkImage, LoadsAddressesWithRawChineseAndFallsBackToANetworkPlaceholder) {
    loopback_http::Server server;
    ASSERT_TRUE(server.listen());
    // The path arrives percent-encoded, so it is decoded before it is compared with the Chinese
    // name. Only the placeholder and that name are answered with a picture; missing.png gets the
    // 404 that brings up the placeholder.
    server.route("GET", "/uploads/*", [](const loopback_http::Request& r) {
        if (QUrl::fromPercentEncoding(r.path()).endsWith("/冬日-300x300.png"))
            return loopback_http::Response::withContentType("image/png", png(Qt::blue));
        if (r.path().endsWith("/placeholder.png"))
            return loopback_http::Response::withContentType("image/png", png(Qt::red));
        return loopback_http::Response::notFound();
    });
    // The placeholder is loaded over the network too, from the same server, and has none of its
    // own.
    auto picture = [&](const QString& address) {
        return ui::NetworkImage(
            address.toStdString(),
            {.width = 60,
             .height = 60,
             .fit = ui::BoxFit::cover,
             .placeholder = ui::NetworkImage((server.baseUrl() + "/uploads/placeholder.png").toStdString(),
                                             {.width = 60, .height = 60, .fit = ui::BoxFit::cover})});
    };
    // Two pictures 60 wide lie side by side, so x = 30 and x = 90 are their middles, and y = 30 is
    // half way down.
    ui::qt::ElementView view;
    view.resize(200, 60);
    view.setElement(ui::Row({picture(server.baseUrl() + "/uploads/2026/12/冬日-300x300.png"),
                             picture(server.baseUrl() + "/uploads/2026/12/missing.png")}));
    view.show();
    // Each call paints the view afresh, so polling it sees pictures that arrive later.
    auto colourAt = [&](int x) { return view.grab().toImage().pixelColor(x, 30); };
    EXPECT_TRUE(waitUntil([&] {
        return colourAt(30) == QColor(Qt::blue) && colourAt(90) == QColor(Qt::red);
    })) << colourAt(30).name().toStdString()
        << " " << colourAt(90).name().toStdString();
    // The Chinese file name went out percent-encoded in UTF-8.
    bool sent = false;
    // The server keeps the path as it was sent: 冬 is the bytes E5 86 AC and 日 is E6 97 A5.
    for (const auto& r : server.requests())
        sent = sent || r.path() == "/uploads/2026/12/%E5%86%AC%E6%97%A5-300x300.png";
    EXPECT_TRUE(sent);
}

}  // namespace
