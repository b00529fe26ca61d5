#include "utils/html_taps.h"

#include "platform/launcher/launcher.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace {

// Not awaited by the tap: the launcher's answer changes nothing.
QCoro::Task<> _launch(std::string address) {
    co_await platform::launcher().launch(std::move(address));
}

// The bytes of a source's second comma-separated piece; none without a comma or when the piece is
// not base64.
std::optional<ui::Bytes> secondPieceBytes(const std::string& address) {
    const std::size_t comma = address.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::size_t next = address.find(',', comma + 1);
    const std::string piece =
        address.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(piece), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return ui::Bytes(decoded.decoded.begin(), decoded.decoded.end());
}

}  // namespace

void linkTapHandler(const std::string& address) {
    _launch(address);
}

void imageTapHandler(const ui::HtmlImageMetadata& image, ui::Context& context) {
    for (const ui::HtmlImageSource& source : image.sources) {
        std::optional<ui::Bytes> bytes = secondPieceBytes(source.url);
        if (!bytes) return;
        ui::Args args{{"image", ui::Value(std::move(*bytes))}};
        [[maybe_unused]] QCoro::Task<ui::Value> opened =
            fw::openRoute(context, "image_view_page", std::move(args));
    }
}

ui::HtmlOptions htmlContentTaps(const fw::ViewService& service) {
    // The view service hands out handlers without arguments; the tapped picture reaches the bound
    // one through this holder.
    auto tapped = std::make_shared<ui::HtmlImageMetadata>();
    std::function<void()> open =
        service.withContext([tapped](ui::Context& context) { imageTapHandler(*tapped, context); });
    return {
        .onLinkTap = &linkTapHandler,
        .onImageTap =
            [tapped, open](const ui::HtmlImageMetadata& image) {
                *tapped = image;
                open();
            },
    };
}
