#pragma once

// The HTTP/1.1 exchanges of the client, on sockets of its own.
//
// Every request goes out once: nothing here sends a request a second time, whatever happens to
// its connection, so a connection that fails is a failed exchange. Only what the caller gives
// goes on the wire, with the two framing headers HTTP/1.1 needs (Host, and Content-Length for a
// body or a POST), the codings it reads (Accept-Encoding) unless the caller names its own, and the
// credentials of a proxy that names them. A connection is kept for the next request for a short
// time when its reply allows it; taking it again sends nothing unless it is still open and silent.
// Requests follow the system's proxy settings, except to loopback.

#include "platform/http/content_coding.h"

#include <QCoro/QCoroTask>

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkProxy>
#include <QNetworkProxyQuery>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace platform::http::wire {

using Header = QPair<QByteArray, QByteArray>;

// How an exchange reaches its origin.
struct Route {
    enum class Kind {
        Direct,   // a connection to the origin itself
        Forward,  // plain http through an HTTP proxy, which is given the whole address
        Tunnel,   // a connection through the proxy to the origin (CONNECT for https, or SOCKS)
    };
    Kind kind = Kind::Direct;
    QNetworkProxy proxy;  // for Forward and Tunnel

    bool viaProxy() const { return kind != Kind::Direct; }
};

// Whether the application's event loop has ended (QCoreApplication::aboutToQuit came): no reply,
// timer or proxy answer comes after that, so an exchange that waits fails at that moment (the
// waiting coroutines end instead of staying suspended for good) and one that starts later fails
// at once, as a lost connection, "the program is closing".
bool applicationQuitting();
// Runs `then` when the application quits, while `receiver` lives.
void onApplicationQuit(QObject* receiver, std::function<void()> then);

// "localhost" and the loopback addresses.
bool isLoopbackHost(const QString& host);

// Asks the proxy settings which proxies serve a query. The system's (on Linux http_proxy,
// https_proxy and no_proxy) may take seconds on other systems (a PAC script, WPAD), so it runs on a
// thread of its own: it must not touch what the event loop's thread owns.
using ProxyLookup = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery&)>;
// The lookup the routes are asked of from now on; an empty one restores the system's. For tests.
void setProxyLookup(ProxyLookup lookup);
// What the lookup is asked about `url`: its origin only, never its path or query.
QNetworkProxyQuery proxyQueryFor(const QUrl& url);
// The route a lookup's answer gives for `url`: the first proxy named that can carry the request,
// or none.
Route routeThrough(const QUrl& url, const QList<QNetworkProxy>& proxies);
// The route for `url`: loopback at once, always direct; otherwise the lookup's answer, asked on
// another thread while the event loop goes on. None when it has not answered within `limit`.
QCoro::Task<std::optional<Route>> routeFor(QUrl url, std::chrono::milliseconds limit);
// What a kept connection serves: the origin, and the proxy it goes through.
QString connectionKey(const QUrl& url, const Route& route);

// The request target: the encoded path as it stands ("/" when empty) and the query.
QByteArray requestTarget(const QUrl& url);
// Names are tokens and values hold no line break or NUL: nothing can end the head early.
bool headersFit(const QList<Header>& headers);
// The request head, up to and including the empty line. A request forwarded by a proxy names the
// whole address, and carries the proxy's credentials when it names any.
QByteArray requestHead(const QByteArray& method, const QUrl& url, const QList<Header>& headers,
                       const std::optional<QByteArray>& body, const Route& route = {});

struct Reply {
    QByteArray version;  // "HTTP/1.1"
    int statusCode = 0;
    QByteArray reason;  // as sent, possibly empty
    QList<Header> headers;
    QByteArray body;

    // The first header of that name (case ignored), or an empty array.
    QByteArray header(const QByteArray& name) const;
    // Every header of that name (case ignored), in the order they came.
    QList<QByteArray> headerValues(const QByteArray& name) const;
};

// Reads one reply from the bytes of a connection as they arrive.
class ReplyReader {
  public:
    enum class Progress { NeedMore, Complete, Malformed };

    Progress feed(const QByteArray& bytes);
    // The peer closed the connection: a body that runs to the close is complete now; anything
    // else that is not complete yet never will be.
    Progress closed();

    bool headComplete() const { return headComplete_; }
    // Every byte fed so far.
    qint64 bytesFed() const { return fed_; }
    // The body's bytes so far, its transfer framing taken off (still in its content coding).
    qint64 bodyBytes() const { return reply_.body.size(); }
    // The body's length as the head announced it, when it did.
    std::optional<qint64> announcedLength() const { return announced_; }
    const Reply& reply() const { return reply_; }
    // The connection may carry another request: the reply said so, its length was known and
    // nothing came after it.
    bool connectionReusable() const;

  private:
    enum class State {
        StatusLine,
        Headers,
        FixedBody,
        ChunkSize,
        ChunkData,
        ChunkEnd,
        Trailers,
        ToClose,
        Done,
        Bad
    };

    Progress parse();
    Progress parseBuffered();
    qsizetype unread() const { return buffer_.size() - read_; }
    // The next line without its line end; false while it is not whole.
    bool takeLine(QByteArray& line);
    bool readStatusLine(const QByteArray& line);
    bool endOfHead();
    bool framingFits(qsizetype more) const;

    State state_ = State::StatusLine;
    QByteArray buffer_;
    qsizetype read_ = 0;       // of the buffer, what was parsed (dropped once a feed is parsed)
    qsizetype headBytes_ = 0;  // of every head so far, the interim ones too
    qint64 framingBytes_ = 0;  // chunk lines and ends, and trailers
    qint64 remaining_ = 0;  // of the fixed body or the current chunk
    qint64 fed_ = 0;
    bool headComplete_ = false;  // the final head, not an interim one (nor one not well formed)
    bool toClose_ = false;       // the body ends with the connection
    std::optional<qint64> announced_;
    Reply reply_;
};

class Exchange;

// The connections of one client (so of one trust setting): at most `kMaxConnectionsPerKey` in use
// for one origin at a time, one exchange on each, and those kept open between requests.
//
// Plain http connections are plain TCP sockets: the TLS library, its backend and the system's
// certificate store are loaded only once an https exchange asks for the trust setting, which is
// made then, once.
class ConnectionPool {
  public:
    using TlsSetting = std::function<QSslConfiguration()>;

    static constexpr int kMaxConnectionsPerKey = 6;

    ConnectionPool(TlsSetting tls, std::chrono::milliseconds keepIdle);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    const QSslConfiguration& tls();
    // An idle connection of the key (see connectionKey) that is still open and has nothing unread,
    // or nullptr. The key holds the scheme, so an https origin only ever gets back a TLS socket.
    QTcpSocket* take(const QString& key);
    // Keeps the connection for `keepIdle`; without keeping, closes it.
    void keep(const QString& key, QTcpSocket* socket);

    // An exchange asks for a connection of `key`: it begins now when fewer than the most are in
    // use, otherwise once one is free, in the order they asked.
    void enter(const QString& key, Exchange* exchange);
    // It needs its connection no more (it ended, or it goes before it began).
    void leave(const QString& key, Exchange* exchange);

  private:
    struct InUse {
        int active = 0;
        std::deque<QPointer<Exchange>> waiting;
    };
    void beginWaiting(const QString& key);

    struct Idle {
        QString key;
        QPointer<QTcpSocket> socket;
        QPointer<QTimer> expiry;
        std::vector<QMetaObject::Connection> watches;
    };
    static void release(Idle& idle);

    TlsSetting makeTls_;
    std::optional<QSslConfiguration> tls_;
    std::chrono::milliseconds keepIdle_;
    std::vector<Idle> idle_;
    std::map<QString, InUse> inUse_;
};

// One request and its reply on one connection: waiting for a free connection, connecting (or
// reusing a kept connection), writing, reading and decoding. Finishes once, with a reply or a
// failure, and emits `finished`.
class Exchange final : public QObject {
    Q_OBJECT
  public:
    enum class Failure { None, Connection, ConnectTimeout, ReceiveTimeout, Tls, TooLarge };

    // The receive time-out bounds silence, each stretch of the request going out, the head and each
    // stretch of the body, as Options::receiveTimeout says; such a failure is ReceiveTimeout, its
    // detail says which.
    struct Limits {
        std::chrono::milliseconds connectTimeout;
        std::chrono::milliseconds receiveTimeout;
        std::optional<qint64> maxBodyBytes;  // set: a longer body fails the exchange (TooLarge)
        // The longest wait for the head once the request reached the server: the receive time-out,
        // or what the earlier hops of the same request (its redirects) left of it.
        std::chrono::milliseconds headTimeout;
    };

    Exchange(std::shared_ptr<ConnectionPool> pool, QUrl url, Route route, QByteArray request, Limits limits);
    ~Exchange() override;

    void start();
    // Called by the pool once a connection may be used.
    void begin();
    bool isFinished() const { return finished_; }
    Failure failure() const { return failure_; }
    // What went wrong, in a few words ("connection refused"), for a failure.
    QString detail() const { return detail_; }
    // The reply head once it was read (also when the body then failed).
    const ReplyReader& reader() const { return reader_; }
    // The reply, its body decoded from its content coding.
    Reply reply() const;
    // How long the head took from the request's arrival at the server (0 when it came earlier).
    std::chrono::milliseconds headWaited() const { return headWaited_; }

  signals:
    void finished();

  private:
    void attach();
    void sendRequest();
    void onWritten();
    void checkDelivered();
    qint64 delivered() const;
    bool requestDelivered(qint64 delivered) const;
    void onReadable();
    void headArrived();
    void checkRate();
    bool overLimit() const;
    bool decodeArrived();
    void complete();
    void onClosed();
    void onSocketError(int error);
    void succeed();
    void fail(Failure failure, QString detail);
    void finish();

    std::shared_ptr<ConnectionPool> pool_;
    QUrl url_;
    Route route_;
    QString key_;
    bool tls_;
    QByteArray request_;
    Limits limits_;
    QTcpSocket* socket_ = nullptr;
    QTimer connectTimer_;
    QTimer receiveTimer_;      // silence
    QTimer headTimer_;         // from the request's arrival to the head's end
    QTimer rateTimer_;         // each stretch of the request going out, then of the body
    QTimer deliveryTimer_;     // asks the system how much of the request arrived, until all did
    qint64 stretchStart_ = 0;  // of the request or the body, the bytes when the stretch began
    // The system's count of the bytes it was given on the connection when the request began; none
    // where it cannot say which of them the peer acknowledged.
    std::optional<qint64> sentMark_;
    qint64 encryptedOut_ = 0;    // over TLS, the bytes handed to the system since the request began
    qint64 deliveredSoFar_ = 0;  // of the request
    QElapsedTimer headClock_;
    std::chrono::milliseconds headWaited_{0};
    ReplyReader reader_;
    bool codingRead_ = false;
    Coding coding_ = Coding::Identity;
    std::unique_ptr<Inflater> inflater_;  // set for a coded body
    qsizetype decodedUpTo_ = 0;           // of the coded body as read
    QByteArray decoded_;
    bool entered_ = false;  // asked the pool for a connection and has not left it
    bool sent_ = false;
    bool requestOut_ = false;  // all of it reached the peer
    bool finished_ = false;
    Failure failure_ = Failure::None;
    QString detail_;
    QString tlsDetail_;
};

}  // namespace platform::http::wire
