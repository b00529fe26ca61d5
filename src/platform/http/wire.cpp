#include "platform/http/wire.h"

#include "platform/http/content_coding.h"
#include "platform/http/http_client.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QPromise>
#include <QSslError>
#include <QSslSocket>
#include <QThreadPool>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <coroutine>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <cerrno>
#endif
#ifdef Q_OS_LINUX
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>

#include <cstddef>
#endif

namespace platform::http::wire {

namespace {

// Of a reply's heads, the interim ones and the final one together.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 4 * 1024;
// Of a chunked body's framing (chunk lines with their extensions, chunk ends, trailers) beyond the
// body's own bytes: many small chunks pass, a flood of framing around little or no data does not.
constexpr qint64 kMaxFramingBytes = 64 * 1024;

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasToken(const QByteArray& value, const QByteArray& token) {
    const QList<QByteArray> parts = value.split(',');
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QByteArray& part) { return sameName(part.trimmed(), token); });
}

bool isHttps(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QByteArray hostField(const QUrl& url) {
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':')) host = '[' + host + ']';
    const int defaultPort = isHttps(url) ? 443 : 80;
    const int port = url.port(defaultPort);
    if (port != defaultPort) host += ':' + QByteArray::number(port);
    return host;
}

// Deletes a socket from the event loop (it may be inside one of its own signals).
void dispose(QTcpSocket* socket) {
    if (!socket) return;
    if (QCoreApplication::instance())
        socket->deleteLater();
    else
        delete socket;
}

// Open, nothing unread and no close waiting to be noticed.
bool stillOpen(QTcpSocket& socket) {
    if (socket.state() != QAbstractSocket::ConnectedState || socket.bytesAvailable() > 0) return false;
#ifdef Q_OS_UNIX
    char byte = 0;
    const auto got = ::recv(int(socket.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
#else
    return true;
#endif
}

// How often an exchange asks the system how much of its request arrived, while some has not.
constexpr std::chrono::milliseconds kDeliveryPoll{20};

// What the system counts of a connection's outgoing bytes since it opened: those the peer
// acknowledged, and all it was given (acknowledged or not). None where it cannot say.
//
// Qt's buffers (a TLS socket's, and those of the proxy's engine inside a socket that goes through
// a proxy) and the system's send buffer hide what is still unsent; the peer's acknowledgements do
// not. On Linux TCP_INFO counts them and SIOCOUTQ what is still queued; elsewhere nothing is asked.
struct SentBytes {
    qint64 acknowledged = 0;
    qint64 given = 0;
};

std::optional<SentBytes> sentBytes(const QTcpSocket& socket) {
#ifdef Q_OS_LINUX
    const auto descriptor = int(socket.socketDescriptor());
    if (descriptor < 0) return std::nullopt;
    tcp_info info{};
    socklen_t size = sizeof info;
    int queued = 0;
    // Acknowledged first: an acknowledgement between the two calls makes `given` smaller than it
    // is, never larger, so the request's own bytes are never counted short.
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
        size < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked ||
        ::ioctl(descriptor, SIOCOUTQ, &queued) != 0)
        return std::nullopt;
    const auto acknowledged = qint64(info.tcpi_bytes_acked);
    return SentBytes{acknowledged, acknowledged + queued};
#else
    Q_UNUSED(socket);
    return std::nullopt;
#endif
}

// The connection is reset when it closes, and what is still unsent goes with it.
void dropUnsent(QTcpSocket& socket) {
#ifdef Q_OS_UNIX
    const linger reset{1, 0};
    ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
#else
    Q_UNUSED(socket);
#endif
}

QString socketErrorName(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QStringLiteral("connection refused");
        case QAbstractSocket::RemoteHostClosedError:
            return QStringLiteral("closed by the server");
        case QAbstractSocket::HostNotFoundError:
            return QStringLiteral("host not found");
        case QAbstractSocket::SocketTimeoutError:
            return QStringLiteral("timed out");
        case QAbstractSocket::NetworkError:
            return QStringLiteral("network unavailable");
        case QAbstractSocket::SslHandshakeFailedError:
            return QStringLiteral("TLS handshake failed");
        case QAbstractSocket::ProxyConnectionRefusedError:
            return QStringLiteral("the proxy refused the connection");
        case QAbstractSocket::ProxyConnectionClosedError:
            return QStringLiteral("closed by the proxy");
        case QAbstractSocket::ProxyConnectionTimeoutError:
            return QStringLiteral("the proxy timed out");
        case QAbstractSocket::ProxyNotFoundError:
            return QStringLiteral("proxy not found");
        case QAbstractSocket::ProxyProtocolError:
            return QStringLiteral("proxy failure");
        case QAbstractSocket::ProxyAuthenticationRequiredError:
            return QStringLiteral("the proxy asks for credentials");
        case QAbstractSocket::SocketAccessError:  // a proxy that will not open the tunnel says so
            return QStringLiteral("access refused");
        default:
            return QStringLiteral("network error %1").arg(int(error));
    }
}

}  // namespace

// ---- the end of the program ----

namespace {

// The application whose event loop has ended: no reply, timer or proxy answer comes after that.
const QCoreApplication*& quitApplication() {
    static const QCoreApplication* app = nullptr;
    return app;
}

}  // namespace

bool applicationQuitting() {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    static const QCoreApplication* watched = nullptr;
    if (watched != app) {
        // Connected before any exchange's own watch, so the flag is set first.
        watched = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [app] { quitApplication() = app; });
    }
    return quitApplication() == app;
}

void onApplicationQuit(QObject* receiver, std::function<void()> then) {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        applicationQuitting();
        QObject::connect(app, &QCoreApplication::aboutToQuit, receiver, std::move(then));
    }
}

// ---- the route ----

bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

namespace {

ProxyLookup& installedLookup() {
    static ProxyLookup lookup;
    return lookup;
}

// Never destroyed: a lookup that hangs must not hold up the program's exit.
QThreadPool& lookupThreads() {
    static QThreadPool* const threads = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(4);
        return pool;
    }();
    return *threads;
}

}  // namespace

void setProxyLookup(ProxyLookup lookup) {
    installedLookup() = std::move(lookup);
}

QNetworkProxyQuery proxyQueryFor(const QUrl& url) {
    // The path and query are nobody's business but the service's.
    QUrl origin;
    origin.setScheme(url.scheme().toLower());
    origin.setHost(url.host());
    origin.setPort(url.port());
    return QNetworkProxyQuery(origin);
}

namespace {

// Resumes its waiter when the timer fires, or at once when the program quits: its timers do not
// fire any more then.
struct LimitOrQuit {
    QTimer& timer;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) {
        QObject::connect(&timer, &QTimer::timeout, &timer, [waiter] { waiter.resume(); });
        onApplicationQuit(&timer, [this, waiter] {
            timer.stop();
            waiter.resume();
        });
        timer.start();
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<std::optional<Route>> routeFor(QUrl url, std::chrono::milliseconds limit) {
    if (isLoopbackHost(url.host())) co_return Route{};
    if (applicationQuitting()) co_return std::nullopt;
    ProxyLookup lookup = installedLookup();
    if (!lookup)
        lookup = [](const QNetworkProxyQuery& query) {
            return QNetworkProxyFactory::systemProxyForQuery(query);
        };
    // The thread holds the promise until it answers, also when nobody waits any more.
    auto answer = std::make_shared<QPromise<QList<QNetworkProxy>>>();
    answer->start();
    QFutureWatcher<QList<QNetworkProxy>> watcher;
    watcher.setFuture(answer->future());
    lookupThreads().start([answer, lookup = std::move(lookup), query = proxyQueryFor(url)] {
        QList<QNetworkProxy> proxies;
        try {
            proxies = lookup(query);
        } catch (...) {
            // No answer is no proxy, as the system's lookup gives when it fails.
        }
        answer->addResult(proxies);
        answer->finish();
    });
    // Precise, as the other limits are: a coarse timer may end a few per cent early.
    QTimer done;  // at the limit, or at once when the answer came
    done.setSingleShot(true);
    done.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &done, [&done] { done.start(0); });
    done.setInterval(limit);
    co_await LimitOrQuit{done};
    if (!watcher.isFinished()) co_return std::nullopt;
    co_return routeThrough(url, watcher.result());
}

Route routeThrough(const QUrl& url, const QList<QNetworkProxy>& proxies) {
    const bool https = isHttps(url);
    for (const QNetworkProxy& proxy : proxies) {
        switch (proxy.type()) {
            case QNetworkProxy::NoProxy:
            case QNetworkProxy::DefaultProxy:
                return {};
            case QNetworkProxy::HttpProxy:
                return {https ? Route::Kind::Tunnel : Route::Kind::Forward, proxy};
            case QNetworkProxy::HttpCachingProxy:
                if (!https) return {Route::Kind::Forward, proxy};
                break;  // it cannot open a tunnel
            case QNetworkProxy::Socks5Proxy:
                return {Route::Kind::Tunnel, proxy};
            case QNetworkProxy::FtpCachingProxy:
                break;
        }
    }
    return {};
}

QString connectionKey(const QUrl& url, const Route& route) {
    QString key = originOf(url);
    if (route.viaProxy())
        key += QStringLiteral(" via %1 %2:%3")
                   .arg(int(route.proxy.type()))
                   .arg(route.proxy.hostName())
                   .arg(route.proxy.port());
    return key;
}

// ---- the request ----

QByteArray requestTarget(const QUrl& url) {
    // The path as it was given: resolving dot segments here would also resolve escaped ones.
    // QUrl decodes an escaped dot ("%2E"), so a dot segment cannot be told from an escaped value
    // any more. No request of the client means to step through the path, so "." and ".." go out
    // escaped: a value from a reply or the user stays one segment.
    const QByteArrayList segments = url.path(QUrl::FullyEncoded).toLatin1().split('/');
    QByteArray target;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QByteArray& segment = segments[i];
        if (i > 0) target += '/';
        const bool dotSegment = segment == "." || segment == "..";
        target += dotSegment ? QByteArray("%2E").repeated(segment.size()) : segment;
    }
    if (target.isEmpty()) target = "/";
    if (url.hasQuery()) target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return target;
}

bool headersFit(const QList<Header>& headers) {
    const auto forbidden = [](char c) { return c == '\r' || c == '\n' || c == '\0'; };
    return std::all_of(headers.begin(), headers.end(), [&](const Header& header) {
        const auto& [name, value] = header;
        return !name.isEmpty() && std::none_of(name.begin(), name.end(), [&](char c) {
            return forbidden(c) || c == ':' || c == ' ' || c == '\t';
        }) && std::none_of(value.begin(), value.end(), forbidden);
    });
}

QByteArray requestHead(const QByteArray& method, const QUrl& url, const QList<Header>& headers,
                       const std::optional<QByteArray>& body, const Route& route) {
    const bool forwarded = route.kind == Route::Kind::Forward;
    const QByteArray target =
        forwarded ? url.scheme().toLower().toLatin1() + "://" + hostField(url) + requestTarget(url)
                  : requestTarget(url);
    QByteArray head = method + ' ' + target + " HTTP/1.1\r\nHost: " + hostField(url) + "\r\n";
    for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
    if (forwarded && !route.proxy.user().isEmpty()) {
        const QByteArray credentials = (route.proxy.user() + u':' + route.proxy.password()).toUtf8();
        head += "Proxy-Authorization: Basic " + credentials.toBase64() + "\r\n";
    }
    // A POST states its length even without a body: some servers refuse a POST without one.
    if (body || method == "POST")
        head += "Content-Length: " + QByteArray::number(body ? body->size() : 0) + "\r\n";
    head += "\r\n";
    return head;
}

// ---- the reply ----

QByteArray Reply::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

QList<QByteArray> Reply::headerValues(const QByteArray& name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) values.append(value);
    return values;
}

ReplyReader::Progress ReplyReader::feed(const QByteArray& bytes) {
    buffer_ += bytes;
    fed_ += bytes.size();
    return parse();
}

ReplyReader::Progress ReplyReader::closed() {
    if (state_ == State::ToClose) state_ = State::Done;
    if (state_ == State::Done) return Progress::Complete;
    return state_ == State::Bad ? Progress::Malformed : Progress::NeedMore;
}

bool ReplyReader::connectionReusable() const {
    return state_ == State::Done && !toClose_ && buffer_.isEmpty() && reply_.version == "HTTP/1.1" &&
           reply_.statusCode >= 200 && !hasToken(reply_.header("Connection"), "close");
}

bool ReplyReader::takeLine(QByteArray& line) {
    const qsizetype end = buffer_.indexOf('\n', read_);
    if (end < 0) return false;
    line = buffer_.mid(read_, end - read_);
    if (line.endsWith('\r')) line.chop(1);
    read_ = end + 1;
    return true;
}

bool ReplyReader::framingFits(qsizetype more) const {
    return framingBytes_ + more <= kMaxFramingBytes + reply_.body.size();
}

bool ReplyReader::readStatusLine(const QByteArray& line) {
    // "HTTP/1.1 200 OK"; the reason may be empty, and so may the blank before it.
    if (!line.startsWith("HTTP/1.")) return false;
    const qsizetype first = line.indexOf(' ');
    if (first < 0) return false;
    const qsizetype second = line.indexOf(' ', first + 1);
    const QByteArray code = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
    if (code.size() != 3 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    reply_.version = line.left(first);
    reply_.statusCode = code.toInt();
    reply_.reason = second < 0 ? QByteArray() : line.mid(second + 1);
    return true;
}

bool ReplyReader::endOfHead() {
    const int code = reply_.statusCode;
    if (code == 100 || code == 103) {  // interim replies: the real one follows, within the same limit
        reply_ = Reply();
        state_ = State::StatusLine;
        return true;
    }
    headComplete_ = true;
    if (code < 200 || code == 204 || code == 304) {
        state_ = State::Done;
        return true;
    }
    QByteArray codings;
    for (const QByteArray& value : reply_.headerValues("Transfer-Encoding"))
        codings += (codings.isEmpty() ? "" : ",") + value;
    if (!codings.isEmpty()) {
        const bool chunked = sameName(codings.split(',').last().trimmed(), "chunked");
        toClose_ = !chunked;
        state_ = chunked ? State::ChunkSize : State::ToClose;
        return true;
    }
    std::optional<qint64> length;
    for (const QByteArray& value : reply_.headerValues("Content-Length")) {
        for (const QByteArray& part : value.split(',')) {
            bool ok = false;
            const qint64 n = part.trimmed().toLongLong(&ok);
            if (!ok || n < 0 || (length && *length != n)) return false;
            length = n;
        }
    }
    announced_ = length;
    if (!length) {
        toClose_ = true;
        state_ = State::ToClose;
    } else {
        remaining_ = *length;
        state_ = remaining_ > 0 ? State::FixedBody : State::Done;
    }
    return true;
}

ReplyReader::Progress ReplyReader::parse() {
    const Progress progress = parseBuffered();
    // Dropped once per feed, not per line: a flood of short lines costs what its bytes do.
    buffer_.remove(0, read_);
    read_ = 0;
    return progress;
}

ReplyReader::Progress ReplyReader::parseBuffered() {
    for (;;) {
        QByteArray line;
        const qsizetype lineStart = read_;
        switch (state_) {
            case State::StatusLine:
            case State::Headers:
                if (!takeLine(line)) {
                    if (headBytes_ + unread() > kMaxHeadBytes) state_ = State::Bad;
                    return state_ == State::Bad ? Progress::Malformed : Progress::NeedMore;
                }
                headBytes_ += read_ - lineStart;
                // A carriage return inside a line of the head ends nothing here but would end a
                // console line or a header elsewhere: the head is not well formed.
                if (headBytes_ > kMaxHeadBytes || line.contains('\r')) {
                    state_ = State::Bad;
                } else if (state_ == State::StatusLine) {
                    state_ = readStatusLine(line) ? State::Headers : State::Bad;
                } else if (line.isEmpty()) {
                    if (!endOfHead()) state_ = State::Bad;
                } else if (line.front() == ' ' || line.front() == '\t') {
                    // A value continued on the next line.
                    if (reply_.headers.isEmpty()) {
                        state_ = State::Bad;
                    } else {
                        reply_.headers.last().second += ' ' + line.trimmed();
                    }
                } else {
                    const qsizetype colon = line.indexOf(':');
                    const QByteArray name = colon > 0 ? line.left(colon) : QByteArray();
                    if (name.isEmpty() || name.contains(' ') || name.contains('\t'))
                        state_ = State::Bad;
                    else
                        reply_.headers.append({name, line.mid(colon + 1).trimmed()});
                }
                break;
            case State::FixedBody:
            case State::ChunkData: {
                const qsizetype take = qsizetype(std::min<qint64>(remaining_, unread()));
                reply_.body.append(buffer_.constData() + read_, take);
                read_ += take;
                remaining_ -= take;
                if (remaining_ > 0) return Progress::NeedMore;
                state_ = state_ == State::FixedBody ? State::Done : State::ChunkEnd;
                break;
            }
            case State::ChunkSize: {
                if (!takeLine(line)) {
                    if (unread() > kMaxChunkLineBytes || !framingFits(unread())) state_ = State::Bad;
                    return state_ == State::Bad ? Progress::Malformed : Progress::NeedMore;
                }
                framingBytes_ += read_ - lineStart;
                if (const qsizetype semicolon = line.indexOf(';'); semicolon >= 0) line.truncate(semicolon);
                bool ok = false;
                const qint64 size = line.trimmed().toLongLong(&ok, 16);
                if (!ok || size < 0 || !framingFits(0)) {
                    state_ = State::Bad;
                } else if (size == 0) {
                    state_ = State::Trailers;
                } else {
                    remaining_ = size;
                    state_ = State::ChunkData;
                }
                break;
            }
            case State::ChunkEnd:
                // Nothing but a line end: two bytes without one are not.
                if (!takeLine(line)) {
                    if (unread() >= 2) state_ = State::Bad;
                    return state_ == State::Bad ? Progress::Malformed : Progress::NeedMore;
                }
                framingBytes_ += read_ - lineStart;
                state_ = line.isEmpty() ? State::ChunkSize : State::Bad;
                break;
            case State::Trailers:  // read and dropped, within the framing's limit
                if (!takeLine(line)) {
                    if (!framingFits(unread())) state_ = State::Bad;
                    return state_ == State::Bad ? Progress::Malformed : Progress::NeedMore;
                }
                framingBytes_ += read_ - lineStart;
                if (!framingFits(0))
                    state_ = State::Bad;
                else if (line.isEmpty())
                    state_ = State::Done;
                break;
            case State::ToClose:
                reply_.body.append(buffer_.constData() + read_, unread());
                read_ = buffer_.size();
                return Progress::NeedMore;
            case State::Done:
                return Progress::Complete;
            case State::Bad:
                return Progress::Malformed;
        }
    }
}

// ---- kept connections ----

ConnectionPool::ConnectionPool(TlsSetting tls, std::chrono::milliseconds keepIdle)
    : makeTls_(std::move(tls)), keepIdle_(keepIdle) {}

const QSslConfiguration& ConnectionPool::tls() {
    if (!tls_) tls_ = makeTls_();
    return *tls_;
}

ConnectionPool::~ConnectionPool() {
    for (Idle& idle : idle_) release(idle);
}

void ConnectionPool::release(Idle& idle) {
    for (const auto& watch : idle.watches) QObject::disconnect(watch);
    idle.watches.clear();
    delete idle.expiry.data();
    if (idle.socket) {
        idle.socket->abort();
        dispose(idle.socket);
    }
}

QTcpSocket* ConnectionPool::take(const QString& key) {
    for (auto it = idle_.begin(); it != idle_.end();) {
        if (!it->socket || it->key != key) {
            it = it->socket ? it + 1 : idle_.erase(it);  // a closed one goes
            continue;
        }
        Idle idle = std::move(*it);
        it = idle_.erase(it);
        QTcpSocket* socket = idle.socket;
        idle.socket = nullptr;
        for (const auto& watch : idle.watches) QObject::disconnect(watch);
        idle.watches.clear();
        delete idle.expiry.data();
        if (stillOpen(*socket)) return socket;
        socket->abort();
        dispose(socket);
    }
    return nullptr;
}

void ConnectionPool::keep(const QString& key, QTcpSocket* socket) {
    QCoreApplication* app = QCoreApplication::instance();
    if (keepIdle_.count() <= 0 || !app) {
        socket->disconnectFromHost();
        dispose(socket);
        return;
    }
    // Owned by the application while idle, so that it goes before the network stack does.
    socket->setParent(app);
    Idle idle;
    idle.key = key;
    idle.socket = socket;
    const auto close = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    idle.expiry = new QTimer(socket);
    idle.expiry->setSingleShot(true);
    QObject::connect(idle.expiry, &QTimer::timeout, socket, close);
    idle.expiry->start(keepIdle_);
    // The server closed it, or said something it should not have: it is not taken again. (Closed
    // is also what a socket says while it is deleted with the application: nothing more to do.)
    idle.watches.push_back(QObject::connect(socket, &QAbstractSocket::disconnected, socket,
                                            [socket] { socket->deleteLater(); }));
    idle.watches.push_back(QObject::connect(socket, &QIODevice::readyRead, socket, close));
    idle.watches.push_back(QObject::connect(socket, &QAbstractSocket::errorOccurred, socket, close));
    idle_.push_back(std::move(idle));
}

void ConnectionPool::enter(const QString& key, Exchange* exchange) {
    InUse& use = inUse_[key];
    if (use.active < kMaxConnectionsPerKey && use.waiting.empty()) {
        ++use.active;
        exchange->begin();
        return;
    }
    use.waiting.emplace_back(exchange);
}

void ConnectionPool::leave(const QString& key, Exchange* exchange) {
    const auto found = inUse_.find(key);
    if (found == inUse_.end()) return;
    auto& waiting = found->second.waiting;
    const auto queued = std::find(waiting.begin(), waiting.end(), exchange);
    if (queued != waiting.end()) {
        waiting.erase(queued);
    } else {
        --found->second.active;
    }
    beginWaiting(key);
}

void ConnectionPool::beginWaiting(const QString& key) {
    // Looked up each time: an exchange that begins may end at once and leave again.
    for (;;) {
        const auto found = inUse_.find(key);
        if (found == inUse_.end()) return;
        InUse& use = found->second;
        if (use.waiting.empty() && use.active <= 0) {
            inUse_.erase(found);
            return;
        }
        if (use.waiting.empty() || use.active >= kMaxConnectionsPerKey) return;
        const QPointer<Exchange> next = use.waiting.front();
        use.waiting.pop_front();
        if (!next) continue;
        ++use.active;
        next->begin();
    }
}

// ---- one exchange ----

Exchange::Exchange(std::shared_ptr<ConnectionPool> pool, QUrl url, Route route, QByteArray request,
                   Limits limits)
    : pool_(std::move(pool)),
      url_(std::move(url)),
      route_(std::move(route)),
      key_(connectionKey(url_, route_)),
      tls_(isHttps(url_)),
      request_(std::move(request)),
      limits_(limits) {
    // The limits are minimums: a coarse timer may fire a few per cent early.
    for (QTimer* timer : {&connectTimer_, &receiveTimer_, &headTimer_, &rateTimer_}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    connect(&connectTimer_, &QTimer::timeout, this, [this] { fail(Failure::ConnectTimeout, {}); });
    connect(&receiveTimer_, &QTimer::timeout, this, [this] { fail(Failure::ReceiveTimeout, {}); });
    connect(&headTimer_, &QTimer::timeout, this, [this] {
        // Not a byte at all for a whole receive time-out is silence, whichever timer came first.
        const bool silence = reader_.bytesFed() == 0 && limits_.headTimeout >= limits_.receiveTimeout;
        fail(Failure::ReceiveTimeout, silence ? QString() : QStringLiteral("the head came too slowly"));
    });
    connect(&rateTimer_, &QTimer::timeout, this, &Exchange::checkRate);
    deliveryTimer_.setInterval(kDeliveryPoll);
    connect(&deliveryTimer_, &QTimer::timeout, this, &Exchange::checkDelivered);
}

Exchange::~Exchange() {
    if (entered_) pool_->leave(key_, this);
    if (!socket_) return;
    disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
}

void Exchange::start() {
    if (entered_ || finished_) return;
    // Once the program quits, nothing answers: what waits ends now, and nothing new goes out.
    if (applicationQuitting()) {
        fail(Failure::Connection, QStringLiteral("the program is closing"));
        return;
    }
    onApplicationQuit(this, [this] { fail(Failure::Connection, QStringLiteral("the program is closing")); });
    entered_ = true;
    pool_->enter(key_, this);
}

void Exchange::begin() {
    if (finished_ || socket_) return;
    socket_ = pool_->take(key_);
    if (socket_) {
        socket_->setParent(this);
        attach();
        sendRequest();
        return;
    }
    // A forwarding proxy is the peer; through a tunnel the socket asks the proxy for the origin.
    const bool forwarded = route_.kind == Route::Kind::Forward;
    const QString host = forwarded ? route_.proxy.hostName() : url_.host(QUrl::FullyEncoded);
    const quint16 port = forwarded ? route_.proxy.port() : quint16(url_.port(tls_ ? 443 : 80));
    const QNetworkProxy proxy = route_.kind == Route::Kind::Tunnel ? route_.proxy : QNetworkProxy::NoProxy;
    if (tls_) {
        auto* secure = new QSslSocket(this);
        secure->setSslConfiguration(pool_->tls());
        secure->setProxy(proxy);
        socket_ = secure;
        attach();
        connectTimer_.start(limits_.connectTimeout);
        secure->connectToHostEncrypted(host, port);
    } else {
        socket_ = new QTcpSocket(this);
        socket_->setProxy(proxy);
        attach();
        connectTimer_.start(limits_.connectTimeout);
        socket_->connectToHost(host, port);
    }
}

void Exchange::attach() {
    connect(socket_, &QAbstractSocket::connected, this, [this] {
        if (!tls_) sendRequest();
    });
    if (auto* secure = qobject_cast<QSslSocket*>(socket_)) {
        connect(secure, &QSslSocket::encrypted, this, &Exchange::sendRequest);
        connect(secure, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
            if (tlsDetail_.isEmpty() && !errors.isEmpty()) tlsDetail_ = errors.first().errorString();
        });
    }
    connect(socket_, &QIODevice::bytesWritten, this, &Exchange::onWritten);
    if (auto* secure = qobject_cast<QSslSocket*>(socket_)) {
        connect(secure, &QSslSocket::encryptedBytesWritten, this, [this](qint64 bytes) {
            if (!sent_ || finished_) return;  // the handshake's
            encryptedOut_ += bytes;
            receiveTimer_.start(limits_.receiveTimeout);
            checkDelivered();
        });
    }
    connect(socket_, &QIODevice::readyRead, this, &Exchange::onReadable);
    connect(socket_, &QAbstractSocket::disconnected, this, &Exchange::onClosed);
    connect(socket_, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError error) { onSocketError(int(error)); });
}

void Exchange::sendRequest() {
    if (sent_ || finished_) return;
    sent_ = true;
    connectTimer_.stop();
    receiveTimer_.start(limits_.receiveTimeout);
    if (const std::optional<SentBytes> sent = sentBytes(*socket_)) sentMark_ = sent->given;
    socket_->write(request_);
    // Going out, the request is held to the floor stretch by stretch, as a reply's body is.
    stretchStart_ = 0;
    rateTimer_.start(limits_.receiveTimeout);
    if (sentMark_) deliveryTimer_.start();
}

void Exchange::onWritten() {
    if (!sent_ || finished_) return;
    // Uploading counts as activity as much as receiving does.
    receiveTimer_.start(limits_.receiveTimeout);
    // Over TLS this counts plain bytes as they are encrypted, before the encrypted ones reach the
    // socket: only those say how far the request is (encryptedBytesWritten, and the system).
    if (!tls_) checkDelivered();
}

// Of the request, the bytes that reached the peer (the server, or the proxy on the way): those it
// acknowledged where the system says, otherwise those handed to the system.
qint64 Exchange::delivered() const {
    if (sentMark_) {
        if (const std::optional<SentBytes> sent = sentBytes(*socket_))
            return std::max<qint64>(sent->acknowledged - *sentMark_, 0);
    }
    return tls_ ? encryptedOut_ : request_.size() - socket_->bytesToWrite();
}

bool Exchange::requestDelivered(qint64 delivered) const {
    const auto* secure = qobject_cast<const QSslSocket*>(socket_);
    if (socket_->bytesToWrite() > 0 || (secure && secure->encryptedBytesToWrite() > 0)) return false;
    // Every byte is with the system now: over TLS the encrypted ones are the request on the wire.
    return delivered >= (tls_ ? encryptedOut_ : request_.size());
}

void Exchange::checkDelivered() {
    if (!sent_ || requestOut_ || finished_ || reader_.headComplete()) return;
    const qint64 now = delivered();
    if (now > deliveredSoFar_) {
        deliveredSoFar_ = now;
        receiveTimer_.start(limits_.receiveTimeout);
    }
    if (!requestDelivered(now)) return;
    requestOut_ = true;
    deliveryTimer_.stop();
    rateTimer_.stop();
    headClock_.start();
    headTimer_.start(std::max(limits_.headTimeout, std::chrono::milliseconds(0)));
}

void Exchange::onReadable() {
    if (finished_) return;
    const QByteArray bytes = socket_->readAll();
    if (bytes.isEmpty()) return;
    receiveTimer_.start(limits_.receiveTimeout);
    const bool hadHead = reader_.headComplete();
    const ReplyReader::Progress progress = reader_.feed(bytes);
    if (!hadHead && reader_.headComplete()) headArrived();
    // Stops as soon as the announced or the received length passes the limit.
    if (progress != ReplyReader::Progress::Malformed && overLimit()) {
        fail(Failure::TooLarge, {});
        return;
    }
    if (progress != ReplyReader::Progress::Malformed && !decodeArrived()) return;
    switch (progress) {
        case ReplyReader::Progress::NeedMore:
            break;
        case ReplyReader::Progress::Complete:
            complete();
            break;
        case ReplyReader::Progress::Malformed:
            fail(Failure::Connection, QStringLiteral("malformed reply"));
            break;
    }
}

void Exchange::headArrived() {
    headTimer_.stop();
    deliveryTimer_.stop();
    if (headClock_.isValid()) headWaited_ = std::chrono::milliseconds(headClock_.elapsed());
    stretchStart_ = 0;
    rateTimer_.start(limits_.receiveTimeout);
}

// The end of a stretch of the request going out, or of the body, neither complete yet: it must
// have brought the floor's share. Only the body's own bytes count, not its framing.
void Exchange::checkRate() {
    if (finished_) return;
    const bool sending = !reader_.headComplete();
    if (sending) {
        checkDelivered();
        if (requestOut_ || finished_) return;
    }
    const qint64 now = sending ? deliveredSoFar_ : reader_.bodyBytes();
    if ((now - stretchStart_) * 1000 < kMinReceiveBytesPerSecond * limits_.receiveTimeout.count()) {
        const QString floor = QStringLiteral("%1 KiB/s").arg(kMinReceiveBytesPerSecond / 1024);
        fail(Failure::ReceiveTimeout, sending ? QStringLiteral("the request went out at under ") + floor
                                              : QStringLiteral("the body came at under ") + floor);
        return;
    }
    stretchStart_ = now;
    rateTimer_.start(limits_.receiveTimeout);
}

bool Exchange::overLimit() const {
    if (!limits_.maxBodyBytes) return false;
    const qint64 limit = *limits_.maxBodyBytes;
    return reader_.reply().body.size() > limit || reader_.announcedLength().value_or(0) > limit;
}

// Decodes what arrived of a coded body; false when that failed the exchange.
bool Exchange::decodeArrived() {
    if (!reader_.headComplete()) return true;
    const Reply& reply = reader_.reply();
    if (!codingRead_) {
        codingRead_ = true;
        coding_ = codingOf(reply.headerValues("Content-Encoding"));
        if (coding_ == Coding::Gzip || coding_ == Coding::Deflate)
            inflater_ = std::make_unique<Inflater>(coding_, limits_.maxBodyBytes.value_or(kDefaultMaxBodyBytes));
    }
    // An empty body says nothing in any coding.
    if (coding_ == Coding::Unknown && !reply.body.isEmpty()) {
        fail(Failure::Connection, QStringLiteral("a content coding that was not asked for"));
        return false;
    }
    if (!inflater_ || reply.body.size() == decodedUpTo_) return true;
    const Inflater::Status status = inflater_->feed(reply.body.constData() + decodedUpTo_,
                                                    reply.body.size() - decodedUpTo_, decoded_);
    decodedUpTo_ = reply.body.size();
    switch (status) {
        case Inflater::Status::Ok:
            return true;
        case Inflater::Status::TooLarge:
            fail(Failure::TooLarge, {});
            return false;
        case Inflater::Status::Corrupt:
            break;
    }
    fail(Failure::Connection, QStringLiteral("corrupt compressed body"));
    return false;
}

void Exchange::complete() {
    // A coded body ends with its coding's end, or it was cut short (an empty one is empty).
    if (inflater_ && !inflater_->ended() && decodedUpTo_ > 0) {
        fail(Failure::Connection, QStringLiteral("corrupt compressed body"));
        return;
    }
    succeed();
}

Reply Exchange::reply() const {
    Reply reply = reader_.reply();
    if (inflater_) reply.body = decoded_;
    return reply;
}

void Exchange::onClosed() {
    if (finished_) return;
    // Bytes that came with the close are read first.
    if (socket_->bytesAvailable() > 0) {
        onReadable();
        if (finished_) return;
    }
    if (!sent_) {
        if (tls_ && !tlsDetail_.isEmpty())
            fail(Failure::Tls, tlsDetail_);
        else
            fail(Failure::Connection, socketErrorName(QAbstractSocket::RemoteHostClosedError));
        return;
    }
    switch (reader_.closed()) {
        case ReplyReader::Progress::Complete:
            if (decodeArrived()) complete();
            break;
        case ReplyReader::Progress::NeedMore:
            fail(Failure::Connection, socketErrorName(QAbstractSocket::RemoteHostClosedError));
            break;
        case ReplyReader::Progress::Malformed:
            fail(Failure::Connection, QStringLiteral("malformed reply"));
            break;
    }
}

void Exchange::onSocketError(int error) {
    if (finished_) return;
    const auto socketError = QAbstractSocket::SocketError(error);
    if (socketError == QAbstractSocket::RemoteHostClosedError) {
        onClosed();
        return;
    }
    if (tls_ && !sent_ &&
        (socketError == QAbstractSocket::SslHandshakeFailedError || !tlsDetail_.isEmpty())) {
        fail(Failure::Tls, tlsDetail_.isEmpty() ? socketErrorName(socketError) : tlsDetail_);
        return;
    }
    // Until the request is out, the peer of a forwarded request is the proxy.
    const bool toTheProxy = route_.kind == Route::Kind::Forward && !sent_;
    fail(Failure::Connection, (toTheProxy ? QStringLiteral("proxy: ") : QString()) + socketErrorName(socketError));
}

void Exchange::succeed() {
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    disconnect(socket, nullptr, this, nullptr);
    if (reader_.connectionReusable() && socket->bytesToWrite() == 0 &&
        socket->state() == QAbstractSocket::ConnectedState) {
        pool_->keep(key_, socket);
    } else {
        socket->disconnectFromHost();
        dispose(socket);
    }
    finish();
}

void Exchange::fail(Failure failure, QString detail) {
    if (finished_) return;
    failure_ = failure;
    detail_ = std::move(detail);
    if (socket_) {
        disconnect(socket_, nullptr, this, nullptr);
        // Closed, the system would still send what it holds of a request given up on: a server that
        // read on later would get it whole and do what it asks, after the caller was told it failed.
        if (sent_ && !requestOut_) dropUnsent(*socket_);
        socket_->abort();
    }
    finish();
}

void Exchange::finish() {
    if (finished_) return;
    finished_ = true;
    for (QTimer* timer : {&connectTimer_, &receiveTimer_, &headTimer_, &rateTimer_, &deliveryTimer_})
        timer->stop();
    // The connection (kept, or closed) is free for the next exchange of its origin.
    if (entered_) {
        entered_ = false;
        pool_->leave(key_, this);
    }
    emit finished();
}

}  // namespace platform::http::wire
