#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace platform::http {

enum class Method { Get, Post, Delete };

QString methodName(Method method);

// One request. The path is appended to the client's base URL as text, unless it is a whole
// address ("http:..." or "https:...").
struct Request {
    Method method = Method::Get;
    QString path;
    QList<QPair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> contentType;  // none: no Content-Type header
    std::optional<QByteArray> body;         // none: nothing is sent

    void addHeader(QByteArray name, QByteArray value) { headers.append({std::move(name), std::move(value)}); }
};

struct Response {
    int statusCode = 0;
    QString statusText;  // the reason phrase of the status line
    QByteArray contentType;
    // Decoded from JSON when the reply declares a JSON content type, otherwise the text
    // (an empty body is the empty text).
    nlohmann::ordered_json body;
};

// The most bytes of a reply body a client holds unless it is given another limit.
inline constexpr qint64 kDefaultMaxBodyBytes = 32 * 1024 * 1024;

// The slowest a reply's body may come, and a request's body go out: over each receive time-out at
// least this many bytes a second on average (see Options::receiveTimeout). A link of 100 KB/s is
// twelve times as fast; a server that trickles (or reads) a few bytes a second is far below it.
inline constexpr qint64 kMinReceiveBytesPerSecond = 8 * 1024;

struct Options {
    QString baseUrl;
    // The longest wait for the system's proxy settings (a PAC script or WPAD can be slow), and then
    // for the connection (with its TLS handshake).
    std::chrono::milliseconds connectTimeout{5000};
    // Once the connection is made, an exchange ends within a bound whatever the server does or
    // sends; each of these fails it with ReceiveTimeout:
    // - silence: no byte in either direction for this long;
    // - the request: over a stretch of this long (counted from its start, one after another) fewer
    //   than kMinReceiveBytesPerSecond bytes a second of it reached the server, and not all of it has;
    // - the head: the reply's head not whole within this long of the request's arrival; a request's
    //   redirects share this time, their heads all together within it;
    // - the body: over a stretch of this long (counted from the head's end, one after another) fewer
    //   than kMinReceiveBytesPerSecond bytes a second of the body came (its own bytes: the chunks'
    //   framing and trailers do not count), and the body is not complete yet.
    // So a request of n bytes arrives within n / 8 KiB seconds plus one receive time-out, a server
    // that trickles fails within two receive time-outs of its arrival, and a reply of n bytes takes
    // at most one receive time-out for its head and n / 8 KiB seconds plus one for its body. The
    // heads of a reply (the interim ones too) may take 64 KiB together, a chunked body's framing
    // 64 KiB more than the body: past either the reply is malformed (Connection). A byte of the
    // request has arrived once the peer (the server, or the proxy on the way) acknowledged it; where
    // the system cannot say (not Linux), once the system took it. A request given up on before all of
    // it arrived is reset (on Unix), so that its rest never reaches the server. (docs/network.md; the
    // tests SlowServerFails.WithinItsBound, SlowUplink.AWriteSucceedsAtTheFloorOrFailsWithinItsBound.)
    std::chrono::milliseconds receiveTimeout{3000};
    // How long a connection stays open for the next request once its reply was read
    // (0: a connection per request). Below the idle limits servers commonly keep.
    std::chrono::milliseconds keepAlive{1000};
    // Certificates trusted besides the system's (a test CA). Each client talks over connections
    // of its own, never over those of clients that trust less or otherwise.
    QList<QSslCertificate> extraCaCertificates;
    // The most bytes of a reply body the client holds, as sent and as decoded: a longer reply is
    // not read (nor decoded) on, and the exchange fails with TooLarge. No reply of the services comes near the default; a caller that
    // knows its replies are smaller sets less (the media player streams without the client).
    qint64 maxBodyBytes = kDefaultMaxBodyBytes;
};

// A failed exchange. Its text names the method, the path without its query and what went
// wrong, and never a header, a body or a query value: it is printed and shown.
class HttpError : public std::runtime_error {
  public:
    enum class Kind {
        BadAddress,      // the address cannot be formed
        Connection,      // refused, unreachable (the proxy too), dropped before the reply was
                         // complete, or a malformed or corrupt reply
        ConnectTimeout,  // no proxy answer or no connection within the connect time-out
        ReceiveTimeout,  // silence, a request, a head or a body too slow (see Options::receiveTimeout)
        Tls,             // the peer could not be verified
        Redirect,        // a redirect to another origin, or too many
        Status,          // a status outside 200 to 299
        Decode,          // a JSON reply that is not valid JSON
        TooLarge,        // the body is longer than the client's limit
    };

    HttpError(Kind kind, Method method, const QUrl& address, int statusCode = 0, const QString& detail = {});

    Kind kind() const { return kind_; }
    int statusCode() const { return statusCode_; }
    QString text() const { return QString::fromUtf8(what()); }
    // For a refused status: the reply's body when it declared JSON (a site's own error code lives
    // there), else null. Never part of the text.
    const nlohmann::ordered_json& replyBody() const { return replyBody_; }
    void setReplyBody(nlohmann::ordered_json body) { replyBody_ = std::move(body); }

  private:
    Kind kind_;
    int statusCode_;
    nlohmann::ordered_json replyBody_;
};

QString kindName(HttpError::Kind kind);

// The HTTP client the module talks through.
class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual const Options& options() const = 0;
    // Throws HttpError for every failure, among them a status outside 200 to 299.
    virtual QCoro::Task<Response> send(Request request) = 0;
};

// HTTP/1.1 on Qt sockets of its own, with TLS verification on and redirects followed only
// within the same origin. Each request goes out once: a connection that fails before the reply
// is complete fails the request, which is never sent again. It sends Host, Content-Length (for
// a body or a POST), Accept-Encoding (gzip and deflate, which it decodes, unless the request names
// its own) and the request's own headers, nothing else. Requests at once go over connections of
// their own, a few per origin; they follow the system's proxy settings (asked on a thread of
// their own, never on the caller's), except to loopback. A forwarding proxy's 407 fails the
// request as a refused connection does; its 403 cannot be told from the site's and stays a status.
// Its connections belong to it, so its trust setting is never shared with another client.
// Once the application quits (its event loop has ended, nothing answers any more), a request still
// waiting fails at once as a lost connection and one made afterwards fails without going out.
std::unique_ptr<HttpClient> makeQtHttpClient(Options options);

// How the module creates its clients; tests replace it to reach their own servers with
// their own managers, or to see the options that were asked for.
using ClientFactory = std::function<std::unique_ptr<HttpClient>(Options)>;
std::unique_ptr<HttpClient> makeClient(Options options);
void setClientFactory(ClientFactory factory);  // an empty factory restores the real one

// Addresses.

// Joins base and path as text; a path beginning with "http:" or "https:" is the whole address.
// Characters that cannot stand in an address are percent-encoded in UTF-8; a "%" that already
// begins an escape stays as it is.
QUrl resolveAddress(const QString& baseUrl, const QString& path);
QByteArray encodeAddressText(const QString& text);

// Percent-encodes everything but ASCII letters, digits and "-._~" (UTF-8): a query value or
// one path segment.
QString encodeComponent(const QString& text);

// "application/x-www-form-urlencoded" from the members of a JSON object, in their order.
// Texts as they stand, numbers in decimal, flags as "true"/"false", null as "".
QByteArray encodeForm(const nlohmann::ordered_json& fields);

// Scheme, host and port of an address, for comparing origins.
QString originOf(const QUrl& url);

bool isJsonContentType(const QByteArray& contentType);

}  // namespace platform::http
