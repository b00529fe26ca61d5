#include "platform/http/http_client.h"
#include "platform/http/extra_trust.h"

#include "platform/http/wire.h"
#include "shared/json/json_text.h"

#include <QSslConfiguration>
#include <QSslSocket>

#include <QMetaObject>

#include <algorithm>
#include <coroutine>

namespace platform::http {

QString methodName(Method method) {
    switch (method) {
        case Method::Get:
            return QStringLiteral("GET");
        case Method::Post:
            return QStringLiteral("POST");
        case Method::Delete:
            return QStringLiteral("DELETE");
    }
    return {};
}

QString kindName(HttpError::Kind kind) {
    switch (kind) {
        case HttpError::Kind::BadAddress:
            return QStringLiteral("bad address");
        case HttpError::Kind::Connection:
            return QStringLiteral("connection failed");
        case HttpError::Kind::ConnectTimeout:
            return QStringLiteral("connect time-out");
        case HttpError::Kind::ReceiveTimeout:
            return QStringLiteral("receive time-out");
        case HttpError::Kind::Tls:
            return QStringLiteral("TLS verification failed");
        case HttpError::Kind::Redirect:
            return QStringLiteral("redirect refused");
        case HttpError::Kind::Status:
            return QStringLiteral("status");
        case HttpError::Kind::Decode:
            return QStringLiteral("reply is not valid JSON");
        case HttpError::Kind::TooLarge:
            return QStringLiteral("reply too large");
    }
    return {};
}

namespace {

using wire::ConnectionPool;

std::string describe(HttpError::Kind kind, Method method, const QUrl& address, int statusCode,
                     const QString& detail) {
    // The path only, encoded as it was sent: queries carry search texts and ids, headers and
    // bodies carry secrets.
    const QString path = address.isValid() ? address.path(QUrl::FullyEncoded) : QStringLiteral("?");
    QString text = methodName(method) + u' ' + path;
    text += QStringLiteral(": ") + kindName(kind);
    if (kind == HttpError::Kind::Status) text += u' ' + QString::number(statusCode);
    if (!detail.isEmpty()) text += QStringLiteral(" (") + detail + u')';
    return text.toStdString();
}

struct LaterDeleter {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};

constexpr int kMaxRedirects = 10;

bool isRedirect(int code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// Made when the client's first https exchange starts, not before: reading certificates (the
// environment's authority among them) loads the TLS library.
ConnectionPool::TlsSetting tlsFor(QList<QSslCertificate> extraCa, bool withEnvironmentCa) {
    return [extraCa = std::move(extraCa), withEnvironmentCa] {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        QList<QSslCertificate> trusted = extraCa;
        if (withEnvironmentCa) trusted += extraCaCertificates();
        if (!trusted.isEmpty()) tls.addCaCertificates(trusted);
        return tls;
    };
}

// One hop of a request: its reply, and how long its head took once the request had arrived.
struct Hop {
    wire::Reply reply;
    std::chrono::milliseconds headWaited;
};

// Resumes its waiter once the exchange has finished: from the event loop, as a queued signal is
// (the exchange's own handlers, a socket's among them, are then done), or at once while the program
// quits, for its event loop runs no queued call any more: what waited on the exchange ends then.
struct ExchangeFinished {
    wire::Exchange& exchange;

    bool await_ready() const noexcept { return exchange.isFinished(); }
    void await_suspend(std::coroutine_handle<> waiter) {
        QObject::connect(
            &exchange, &wire::Exchange::finished, &exchange,
            [this, waiter] {
                if (wire::applicationQuitting()) {
                    waiter.resume();
                    return;
                }
                QMetaObject::invokeMethod(&exchange, [waiter] { waiter.resume(); }, Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

// One request on one connection, its head awaited `headTimeout` at most. Errors name `shown`, the
// address the caller asked for.
QCoro::Task<Hop> sendOnce(std::shared_ptr<wire::ConnectionPool> pool, Options options, Method method,
                          QUrl shown, QUrl url, wire::Route route, QByteArray bytes,
                          std::chrono::milliseconds headTimeout) {
    const bool forwarded = route.kind == wire::Route::Kind::Forward;
    const std::unique_ptr<wire::Exchange, LaterDeleter> exchange(new wire::Exchange(
        std::move(pool), std::move(url), std::move(route), std::move(bytes),
        {options.connectTimeout, options.receiveTimeout, options.maxBodyBytes, headTimeout}));
    exchange->start();
    co_await ExchangeFinished{*exchange};
    const wire::ReplyReader& reader = exchange->reader();
    const wire::Exchange::Failure failure = exchange->failure();
    // Only a proxy asks for its own credentials: it refused to forward the request, as a proxy
    // that refuses a tunnel does.
    if (forwarded && reader.headComplete() && reader.reply().statusCode == 407 &&
        (failure == wire::Exchange::Failure::None || failure == wire::Exchange::Failure::Connection))
        throw HttpError(HttpError::Kind::Connection, method, shown, 0,
                        QStringLiteral("the proxy asks for credentials"));
    switch (failure) {
        case wire::Exchange::Failure::None:
            co_return Hop{exchange->reply(), exchange->headWaited()};
        case wire::Exchange::Failure::ConnectTimeout:
            throw HttpError(HttpError::Kind::ConnectTimeout, method, shown, 0,
                            QStringLiteral("%1 ms").arg(options.connectTimeout.count()));
        case wire::Exchange::Failure::ReceiveTimeout: {
            QString detail = QStringLiteral("%1 ms").arg(options.receiveTimeout.count());
            if (!exchange->detail().isEmpty()) detail += QStringLiteral("; ") + exchange->detail();
            throw HttpError(HttpError::Kind::ReceiveTimeout, method, shown, 0, detail);
        }
        case wire::Exchange::Failure::Tls:
            throw HttpError(HttpError::Kind::Tls, method, shown, 0, exchange->detail());
        case wire::Exchange::Failure::TooLarge:
            throw HttpError(HttpError::Kind::TooLarge, method, shown, 0,
                            QStringLiteral("over %1 bytes").arg(options.maxBodyBytes));
        case wire::Exchange::Failure::Connection:
            break;
    }
    // A refused status stays what it is, even when its body was cut short.
    const int code = reader.reply().statusCode;
    if (reader.headComplete() && (code < 200 || code > 299))
        throw HttpError(HttpError::Kind::Status, method, shown, code);
    throw HttpError(HttpError::Kind::Connection, method, shown, 0, exchange->detail());
}

QCoro::Task<Response> exchange(std::shared_ptr<wire::ConnectionPool> pool, Options options, Request request) {
    const QUrl address = resolveAddress(options.baseUrl, request.path);
    const Method method = request.method;
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw HttpError(HttpError::Kind::BadAddress, method, address);
    QList<wire::Header> headers = request.headers;
    if (request.contentType) headers.append({"Content-Type", *request.contentType});
    const bool namesItsCodings = std::any_of(headers.begin(), headers.end(), [](const wire::Header& h) {
        return h.first.compare("Accept-Encoding", Qt::CaseInsensitive) == 0;
    });
    if (!namesItsCodings) headers.append(wire::Header("Accept-Encoding", wire::kAcceptedCodings));
    if (!wire::headersFit(headers))
        throw HttpError(HttpError::Kind::BadAddress, method, address, 0, QStringLiteral("unusable header"));

    QByteArray verb = methodName(method).toLatin1();
    std::optional<QByteArray> body = std::move(request.body);
    QUrl url = address;
    wire::Reply reply;
    // The hops share the head's time: a chain of redirects waits for its heads one receive time-out
    // in all, so a chain of slow ones fails as one slow head does.
    std::chrono::milliseconds headTime = options.receiveTimeout;
    for (int redirects = 0;; ++redirects) {
        // Asked for each address: a redirect stays in the origin, but the settings may change.
        std::optional<wire::Route> route = co_await wire::routeFor(url, options.connectTimeout);
        if (!route)
            throw HttpError(HttpError::Kind::ConnectTimeout, method, address, 0,
                            QStringLiteral("%1 ms; no answer from the proxy settings")
                                .arg(options.connectTimeout.count()));
        QByteArray bytes = wire::requestHead(verb, url, headers, body, *route);
        if (body) bytes += *body;
        Hop hop = co_await sendOnce(pool, options, method, address, url, std::move(*route), std::move(bytes),
                                    headTime);
        headTime -= hop.headWaited;
        reply = std::move(hop.reply);
        const QByteArray location = reply.header("Location");
        if (!isRedirect(reply.statusCode) || location.isEmpty()) break;
        const QUrl next = url.resolved(QUrl::fromEncoded(location));
        // A redirect to another origin would take the Authorization header with it.
        if (!next.isValid() || originOf(next) != originOf(url) || redirects == kMaxRedirects)
            throw HttpError(HttpError::Kind::Redirect, method, address);
        // 307 and 308 repeat the request at the new address; the others continue with a GET.
        if (reply.statusCode != 307 && reply.statusCode != 308 && verb != "GET") {
            verb = "GET";
            body.reset();
            headers.removeIf([](const wire::Header& h) {
                return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
            });
        }
        url = next;
    }

    const int code = reply.statusCode;
    if (code < 200 || code > 299) {
        HttpError refused(HttpError::Kind::Status, method, address, code);
        // A refusal's JSON body is kept for the caller (a site's own error code), never in the text.
        if (isJsonContentType(reply.header("Content-Type"))) {
            std::optional<nlohmann::ordered_json> body = platform::json::parse(
                std::string_view(reply.body.constData(), static_cast<std::size_t>(reply.body.size())));
            if (body) refused.setReplyBody(std::move(*body));
        }
        throw refused;
    }

    Response response;
    response.statusCode = code;
    response.statusText = QString::fromLatin1(reply.reason);
    response.contentType = reply.header("Content-Type");
    const QByteArray& bytes = reply.body;
    if (bytes.isEmpty()) {
        response.body = "";
    } else if (isJsonContentType(response.contentType)) {
        // Too deep a reply is as unreadable as broken JSON. The parser's message is not used: ours
        // quotes nothing of the body.
        std::optional<nlohmann::ordered_json> decoded = platform::json::parse(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!decoded) throw HttpError(HttpError::Kind::Decode, method, address, code);
        response.body = std::move(*decoded);
    } else {
        response.body = bytes.toStdString();
    }
    co_return response;
}

class QtHttpClient final : public HttpClient {
  public:
    QtHttpClient(Options options, bool withEnvironmentCa)
        : options_(std::move(options)),
          pool_(std::make_shared<wire::ConnectionPool>(tlsFor(options_.extraCaCertificates, withEnvironmentCa),
                                                       options_.keepAlive)) {}

    const Options& options() const override { return options_; }

    QCoro::Task<Response> send(Request request) override {
        // The exchange owns copies of everything it needs, so the client may go first.
        return exchange(pool_, options_, std::move(request));
    }

  private:
    Options options_;
    std::shared_ptr<wire::ConnectionPool> pool_;
};

ClientFactory& factory() {
    static ClientFactory instance;
    return instance;
}

}  // namespace

HttpError::HttpError(Kind kind, Method method, const QUrl& address, int statusCode, const QString& detail)
    : std::runtime_error(describe(kind, method, address, statusCode, detail)),
      kind_(kind),
      statusCode_(statusCode) {}

std::unique_ptr<HttpClient> makeQtHttpClient(Options options) {
    return std::make_unique<QtHttpClient>(std::move(options), false);
}

std::unique_ptr<HttpClient> makeClient(Options options) {
    if (factory()) return factory()(std::move(options));
    announceExtraCa();
    return std::make_unique<QtHttpClient>(std::move(options), true);
}

void setClientFactory(ClientFactory f) {
    factory() = std::move(f);
}

}  // namespace platform::http
