#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUrl>

#include <optional>

namespace platform::html {

// Picture data longer than this is never decoded: a broken picture keeps its placeholder.
inline constexpr qsizetype kMaxImageBytes = 10 * 1024 * 1024;

// The bytes of a "data:" address (base64 or percent-encoded); nothing when the address is not
// one, is malformed, or holds more than kMaxImageBytes.
std::optional<QByteArray> dataAddressBytes(const QString& address);

// A picture from its encoded bytes; a null image for more than kMaxImageBytes or bytes that are
// not a picture.
QImage decodePicture(const QByteArray& bytes);

// Pictures are loaded over the network only from http and https addresses with a host.
bool isNetworkPicture(const QUrl& address);

}  // namespace platform::html
