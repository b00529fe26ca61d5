#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPointer>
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

class QNetworkAccessManager;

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

struct Options {
    QString baseUrl;
    std::chrono::milliseconds connectTimeout{5000};
    // The longest wait for the next bytes of the reply once the request went out.
    std::chrono::milliseconds receiveTimeout{3000};
    // Certificates trusted besides the system's (a test CA).
    QList<QSslCertificate> extraCaCertificates;
    // Set: a reply body longer than this is not read; the exchange fails with TooLarge.
    std::optional<qint64> maxBodyBytes;
};

// A failed exchange. Its text names the method, the path without its query and what went
// wrong, and never a header, a body or a query value: it is printed and shown.
class HttpError : public std::runtime_error {
  public:
    enum class Kind {
        BadAddress,      // the address cannot be formed
        Connection,      // refused, unreachable, dropped before the reply was complete
        ConnectTimeout,  // no connection within the connect time-out
        ReceiveTimeout,  // no bytes within the receive time-out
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

  private:
    Kind kind_;
    int statusCode_;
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

// HTTP/1.1 over QNetworkAccessManager with TLS verification on and redirects followed only
// within the same origin. Without a manager it uses the thread's shared one.
std::unique_ptr<HttpClient> makeQtHttpClient(Options options, QNetworkAccessManager* manager = nullptr);

// The shared manager of the calling thread, configured as above.
QNetworkAccessManager& sharedManager();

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
