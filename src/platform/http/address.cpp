/*
 * Builds the encoded text that requests are made of and classifies addresses and content types.
 * Whole addresses keep their delimiters and existing escapes, while single components and form
 * fields have every reserved character escaped. The two kinds must not be swapped: an "&" inside a
 * value survives address encoding and would split the value in a query.
 */
#include "platform/http/http_client.h"

namespace platform::http {

namespace {

bool isHex(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Characters that stand in an address as they are: the unreserved and reserved sets.
bool standsInAddress(char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')) return true;
    switch (c) {
        case u'-':
        case u'.':
        case u'_':
        case u'~':
        case u':':
        case u'/':
        case u'?':
        case u'#':
        case u'[':
        case u']':
        case u'@':
        case u'!':
        case u'$':
        case u'&':
        case u'\'':
        case u'(':
        case u')':
        case u'*':
        case u'+':
        case u',':
        case u';':
        case u'=':
            return true;
        default:
            return false;
    }
}

// Only the scheme and colon are compared, so a relative path starting with "http:" counts as whole
// too.
bool isWholeAddress(const QString& path) {
    return path.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https:"), Qt::CaseInsensitive);
}

}  // namespace

// Repairs an address without escaping it twice: "a b%20%zz" becomes "a%20b%20%25zz", since "%20"
// is already an escape and "%zz" is not.
QByteArray encodeAddressText(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'%') {
            if (i + 2 < text.size() && isHex(text.at(i + 1)) && isHex(text.at(i + 2))) {
                out += '%';
            } else {
                out += "%25";
            }
            continue;
        }
        if (c.unicode() < 0x80 && standsInAddress(c.unicode())) {
            out += char(c.unicode());
            continue;
        }
        // One whole code point (a surrogate pair stays together), in UTF-8.
        qsizetype length = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) length = 2;
        out += text.mid(i, length).toUtf8().toPercentEncoding();
        // The loop's own increment skips one unit, so only the second half of a surrogate pair is
        // added here.
        i += length - 1;
    }
    return out;
}

// The base and path are joined as they stand, with no slash added between them. Strict parsing
// gives an invalid QUrl for a malformed address, so callers need to check isValid().
QUrl resolveAddress(const QString& baseUrl, const QString& path) {
    const QString text = isWholeAddress(path) ? path : baseUrl + path;
    return QUrl::fromEncoded(encodeAddressText(text), QUrl::StrictMode);
}

// Escapes "%" as well, so text must be passed in unencoded: "a/b%20" becomes "a%2Fb%2520".
QString encodeComponent(const QString& text) {
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// Fields keep their insertion order, and a null becomes an empty value: {"a":1,"b":null,"c":true}
// gives "a=1&b=&c=true". Anything but an object gives empty bytes.
QByteArray encodeForm(const nlohmann::ordered_json& fields) {
    QByteArray out;
    if (!fields.is_object()) return out;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string value;
        const auto& v = it.value();
        if (v.is_string())
            value = v.get<std::string>();
        else if (v.is_null())
            value.clear();
        else
            value = v.dump();  // numbers in decimal, flags as true/false
        if (!out.isEmpty()) out += '&';
        out += QByteArray::fromStdString(it.key()).toPercentEncoding();
        out += '=';
        out += QByteArray::fromStdString(value).toPercentEncoding();
    }
    return out;
}

QString originOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https")  ? 443
                            : scheme == QLatin1String("http") ? 80
                                                              : -1;
    return QStringLiteral("%1://%2:%3").arg(scheme, url.host().toLower()).arg(url.port(defaultPort));
}

bool isJsonContentType(const QByteArray& contentType) {
    // Parameters are cut off first, so "application/json; charset=utf-8" matches. An empty header
    // still splits into one empty part, which matches nothing.
    const QByteArray type = contentType.split(';').first().trimmed().toLower();
    return type == "application/json" || type == "text/json" || type.endsWith("+json");
}

}  // namespace platform::http
