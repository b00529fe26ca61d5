#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>

#include <QCoro/QCoroSignal>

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

std::string describe(HttpError::Kind kind, Method method, const QUrl& address, int statusCode,
                     const QString& detail) {
    // The path only: queries carry search texts and ids, headers and bodies carry secrets.
    QString text = methodName(method) + u' ' + (address.isValid() ? address.path() : QStringLiteral("?"));
    text += QStringLiteral(": ") + kindName(kind);
    if (kind == HttpError::Kind::Status) text += u' ' + QString::number(statusCode);
    if (!detail.isEmpty()) text += QStringLiteral(" (") + detail + u')';
    return text.toStdString();
}

// A short name for a transport failure. Qt's own error strings are not used: they quote the
// whole address, query included.
QString networkErrorName(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("connection refused");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("closed by the server");
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("host not found");
        case QNetworkReply::TimeoutError:
            return QStringLiteral("timed out");
        case QNetworkReply::OperationCanceledError:
            return QStringLiteral("cancelled");
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("TLS handshake failed");
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            return QStringLiteral("network unavailable");
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
            return QStringLiteral("proxy failure");
        case QNetworkReply::ProtocolUnknownError:
            return QStringLiteral("unsupported scheme");
        case QNetworkReply::ProtocolFailure:
            return QStringLiteral("malformed reply");
        default:
            return QStringLiteral("network error %1").arg(int(error));
    }
}

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const {
        if (reply) reply->deleteLater();
    }
};

QCoro::Task<Response> exchange(QPointer<QNetworkAccessManager> manager, Options options, Request request) {
    const QUrl url = resolveAddress(options.baseUrl, request.path);
    const Method method = request.method;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        throw HttpError(HttpError::Kind::BadAddress, method, url);
    if (!manager) throw HttpError(HttpError::Kind::Connection, method, url, 0, QStringLiteral("no network"));

    QNetworkRequest req(url);
    // HTTP/2 has no status text, and the callers depend on it.
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // A redirect to another origin would take the Authorization header with it.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    req.setTransferTimeout(0);  // our own timers below tell connecting from receiving
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!options.extraCaCertificates.isEmpty()) tls.addCaCertificates(options.extraCaCertificates);
    req.setSslConfiguration(tls);
    for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
    if (request.contentType) req.setRawHeader("Content-Type", *request.contentType);

    std::unique_ptr<QNetworkReply, ReplyDeleter> owned;
    switch (method) {
        case Method::Get:
            owned.reset(manager->get(req));
            break;
        case Method::Post:
            owned.reset(manager->post(req, request.body.value_or(QByteArray())));
            break;
        case Method::Delete:
            owned.reset(request.body ? manager->sendCustomRequest(req, "DELETE", *request.body)
                                     : manager->deleteResource(req));
            break;
    }
    QPointer<QNetworkReply> reply = owned.get();

    // Connecting lasts until the request is on its way (TLS handshake included); from then on
    // every arrival of bytes restarts the receive time-out.
    std::optional<HttpError::Kind> abortedFor;
    QString tlsDetail;
    QTimer connectTimer;
    QTimer receiveTimer;
    connectTimer.setSingleShot(true);
    receiveTimer.setSingleShot(true);
    QObject::connect(&connectTimer, &QTimer::timeout, &connectTimer, [&] {
        abortedFor = HttpError::Kind::ConnectTimeout;
        if (reply) reply->abort();
    });
    QObject::connect(&receiveTimer, &QTimer::timeout, &receiveTimer, [&] {
        abortedFor = HttpError::Kind::ReceiveTimeout;
        if (reply) reply->abort();
    });
    const auto receiving = [&] {
        connectTimer.stop();
        receiveTimer.start(options.receiveTimeout);
    };
    QObject::connect(reply, &QNetworkReply::requestSent, &receiveTimer, receiving);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &receiveTimer, receiving);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &receiveTimer, receiving);
    if (options.maxBodyBytes) {
        // Stops as soon as the announced or the received length passes the limit, so an
        // oversized body is never held in memory.
        const qint64 limit = *options.maxBodyBytes;
        QObject::connect(reply, &QNetworkReply::downloadProgress, &receiveTimer,
                         [&, limit](qint64 received, qint64 total) {
                             if ((received > limit || total > limit) && !abortedFor) {
                                 abortedFor = HttpError::Kind::TooLarge;
                                 if (reply) reply->abort();
                             }
                         });
    }
    QObject::connect(reply, &QNetworkReply::redirected, &connectTimer, [&] {
        receiveTimer.stop();
        connectTimer.start(options.connectTimeout);
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, &connectTimer, [&](const QList<QSslError>& errors) {
        if (!errors.isEmpty() && tlsDetail.isEmpty()) tlsDetail = errors.first().errorString();
    });
    connectTimer.start(options.connectTimeout);

    if (!reply->isFinished()) co_await qCoro(reply.data(), &QNetworkReply::finished);
    connectTimer.stop();
    receiveTimer.stop();
    if (!reply) throw HttpError(HttpError::Kind::Connection, method, url, 0, QStringLiteral("cancelled"));
    QObject::disconnect(reply, nullptr, &connectTimer, nullptr);
    QObject::disconnect(reply, nullptr, &receiveTimer, nullptr);

    if (abortedFor == HttpError::Kind::TooLarge)
        throw HttpError(*abortedFor, method, url, 0, QStringLiteral("over %1 bytes").arg(*options.maxBodyBytes));
    if (abortedFor) {
        const auto limit =
            *abortedFor == HttpError::Kind::ConnectTimeout ? options.connectTimeout : options.receiveTimeout;
        throw HttpError(*abortedFor, method, url, 0, QStringLiteral("%1 ms").arg(limit.count()));
    }
    const QNetworkReply::NetworkError error = reply->error();
    if (error == QNetworkReply::InsecureRedirectError || error == QNetworkReply::TooManyRedirectsError)
        throw HttpError(HttpError::Kind::Redirect, method, url);
    if (error == QNetworkReply::SslHandshakeFailedError || !tlsDetail.isEmpty())
        throw HttpError(HttpError::Kind::Tls, method, url, 0, tlsDetail);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw HttpError(HttpError::Kind::Connection, method, url, 0, networkErrorName(error));
    const int code = status.toInt();
    if (code < 200 || code > 299) throw HttpError(HttpError::Kind::Status, method, url, code);
    if (error != QNetworkReply::NoError)
        throw HttpError(HttpError::Kind::Connection, method, url, 0, networkErrorName(error));

    Response response;
    response.statusCode = code;
    response.statusText =
        QString::fromLatin1(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
    response.contentType = reply->rawHeader("Content-Type");
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty()) {
        response.body = "";
    } else if (isJsonContentType(response.contentType)) {
        response.body = nlohmann::ordered_json::parse(bytes.begin(), bytes.end(), nullptr, false);
        // The parser's own message quotes the body; ours does not.
        if (response.body.is_discarded()) throw HttpError(HttpError::Kind::Decode, method, url, code);
    } else {
        response.body = bytes.toStdString();
    }
    co_return response;
}

class QtHttpClient final : public HttpClient {
  public:
    QtHttpClient(Options options, QNetworkAccessManager* manager)
        : options_(std::move(options)), manager_(manager ? manager : &sharedManager()) {}

    const Options& options() const override { return options_; }

    QCoro::Task<Response> send(Request request) override {
        // The exchange owns copies of everything it needs, so the client may go first.
        return exchange(manager_, options_, std::move(request));
    }

  private:
    Options options_;
    QPointer<QNetworkAccessManager> manager_;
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

QNetworkAccessManager& sharedManager() {
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        // Owned by the application so that it goes before the network stack does.
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    }
    return *manager;
}

std::unique_ptr<HttpClient> makeQtHttpClient(Options options, QNetworkAccessManager* manager) {
    return std::make_unique<QtHttpClient>(std::move(options), manager);
}

std::unique_ptr<HttpClient> makeClient(Options options) {
    if (factory()) return factory()(std::move(options));
    return makeQtHttpClient(std::move(options));
}

void setClientFactory(ClientFactory f) {
    factory() = std::move(f);
}

}  // namespace platform::http
