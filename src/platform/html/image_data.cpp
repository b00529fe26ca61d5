/*
 * Turns the text or bytes of a picture into a decoded image and tells which addresses may go to
 * the network. Size limits apply both before and after decoding, so oversized input costs little
 * work.
 */
#include "platform/html/image_data.h"

namespace platform::html {

std::optional<QByteArray> dataAddressBytes(const QString& address) {
    if (!address.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) return std::nullopt;
    const qsizetype comma = address.indexOf(u',');
    if (comma < 0) return std::nullopt;
    // The prefix holds no comma, so the comma is at index 5 or later and this length is never
    // negative.
    const QString header = address.mid(5, comma - 5);
    const QStringView payload = QStringView(address).mid(comma + 1);
    const bool base64 = header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive);
    // A text far too long is refused before decoding: base64 holds three bytes in four
    // characters (with some room for line breaks), percent-encoding at least one in three.
    const qsizetype longestText = base64 ? kMaxImageBytes / 3 * 4 * 11 / 10 + 16 : kMaxImageBytes * 3;
    if (payload.size() > longestText) return std::nullopt;
    QByteArray bytes;
    if (base64) {
        QByteArray text = payload.toLatin1();
        // Strict decoding rejects whitespace, so line breaks inside the base64 text are taken out
        // first.
        text = text.simplified().replace(' ', QByteArray());
        const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) return std::nullopt;
        bytes = *decoded;
    } else {
        bytes = QByteArray::fromPercentEncoding(payload.toUtf8());
    }
    // The earlier limit is only an estimate: 20 million unescaped characters pass it, yet decode
    // to 20 million bytes and are refused here.
    if (bytes.size() > kMaxImageBytes) return std::nullopt;
    return bytes;
}

QImage decodePicture(const QByteArray& bytes) {
    if (bytes.isEmpty() || bytes.size() > kMaxImageBytes) return {};
    return QImage::fromData(bytes);
}

bool isNetworkPicture(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !address.host().isEmpty();
}

}  // namespace platform::html
