#pragma once

// A scriptable HTTP/1.1 server on 127.0.0.1 for tests (and the core of the sample service).
//
// It runs on the Qt event loop of the thread that creates it: while a test waits for a reply
// (runTask, waitUntil, QSignalSpy::wait, a QEventLoop) the server answers. It never blocks.
//
//   loopback_http::Server server;
//   ASSERT_TRUE(server.listen());                       // a free port on 127.0.0.1
//   server.enqueue(loopback_http::Response::json(R"({"code":200})"));
//   server.enqueue(loopback_http::Response::status(201, "Created"));
//   server.route("GET", "/auth/news/{id}", [](const loopback_http::Request& r) {
//       return loopback_http::Response::json("{\"id\":\"" + r.param("id").toUtf8() + "\"}");
//   });
//   ... run the client against server.url("/auth/news/7") ...
//   EXPECT_EQ(server.requests().at(0).header("authorization"), "Bearer t");
//
// Choosing the reply to a request, in this order:
//   1. the queue of canned responses (`enqueue`), first in, first out;
//   2. the routes (`route`), in the order they were added: method and path pattern must match;
//   3. the fallback handler (`setHandler`);
//   4. otherwise "404 Not Found" with a short text body, so a missing script shows in the test.
//
// Every request received is recorded (even those answered by dropping the connection).
// The client's own HTTP layer sends each request once, so one scripted drop answers one request.
// (QNetworkAccessManager, used directly, sends a request again on a new connection when a
// connection closes before the reply.)
// Requests on one connection are answered in order; keep-alive is the default for HTTP/1.1.
// Request bodies may come with Content-Length or chunked transfer coding.
//
// Slow replies: `withChunks` sends the body in pieces with pauses between them, `withTrickle` the
// head too, `endlessHead` a head that never ends and `endless` any reply that never ends (trailers
// or interim heads for ever); `setTrickle` trickles every reply.
//
// Held replies: a reply `heldBy(gate)` waits until the gate opens, so a test sees which requests
// came before any was answered (requests sent together, or one that waits for another's reply).
//
// Compression: with `setCompression(true)` text and JSON replies go out gzip-coded to requests
// that accept gzip; `bytesSent()` counts what went over the wire. `setReplyDelay` holds every reply
// back by a fixed time (a far server); `addPathDelay` holds back those of some paths only.
//
// TLS: `listen(TlsIdentity)` makes every connection TLS; with TlsMode::PlainOrTls one port
// serves both, telling a TLS handshake from plain HTTP by its first byte. `TestCa` (test_ca.h) makes a CA and
// a server certificate for 127.0.0.1/localhost with the `openssl` command; a client trusts it only when a
// test adds `TestCa::caCertificate()` to its QSslConfiguration.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTcpServer;

namespace loopback_http {

using Header = std::pair<QByteArray, QByteArray>;

// Holds the replies given to it until it opens (see Response::heldBy).
class ReplyGate : public QObject {
    Q_OBJECT
  public:
    // Replies waiting now.
    int waiting() const { return waiting_; }
    bool isOpen() const { return open_; }
    // Sends the waiting replies, and lets every later one go at once.
    void open();

  signals:
    void opened();

  private:
    friend class Connection;
    int waiting_ = 0;
    bool open_ = false;
};

// One request as it came over the wire.
struct Request {
    QByteArray method;      // "GET", "POST", "DELETE", ...
    QByteArray target;      // the request target exactly as sent: "/auth/news?news_type=1&per_page=5"
    QByteArray version;     // "HTTP/1.1"
    QList<Header> headers;  // in the order received, names as sent
    QByteArray body;        // decoded from chunked transfer coding when it came chunked
    int connection = 0;     // 1 for the first connection the server accepted, 2 for the next, ...
    bool tls = false;       // the connection it came on speaks TLS
    // Filled when a route with "{name}" segments answered it: the matched segments, percent-decoded.
    QMap<QString, QString> params;

    QByteArray path() const;      // the target before "?", undecoded
    QByteArray rawQuery() const;  // the target after "?" (without it), undecoded; empty if none
    bool hasQuery() const;        // true when the target contains "?", even with nothing after it
    QUrlQuery query() const;      // the raw query parsed; use queryItemValue(key, QUrl::FullyDecoded)

    // Header lookup ignores case. The first header of that name, or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // Every value of that name, in order (e.g. repeated headers).
    QList<QByteArray> headerValues(const QByteArray& name) const;

    QString param(const QString& name) const { return params.value(name); }
};

// One scripted reply. Build it with the factories and the with... calls:
//   Response::json(body).withHeader("X-Trace", "1").withHeaderDelay(300ms)
struct Response {
    enum class Drop {
        None,
        BeforeReply,  // read the request, then close the connection without a byte of reply
        MidBody,      // send the headers (with the full Content-Length) and part of the body, then close
    };

    int code = 200;
    // The status text, sent exactly: the status line is "HTTP/1.1 <code> <reason>", so an empty
    // reason gives "HTTP/1.1 200 " (trailing blank, as HTTP allows).
    QByteArray reason = "OK";
    QList<Header> headers;
    QByteArray body;

    // Wait this long after the request is read, before sending anything.
    std::chrono::milliseconds headerDelay{0};
    // If set, the body is sent in pieces of this many bytes with `chunkDelay` between them
    // (after the headers, before each piece but the first).
    int chunkSize = 0;
    std::chrono::milliseconds chunkDelay{0};
    // The head goes out in those pieces too, as the reply's first bytes (a slow link).
    bool trickleHead = false;
    // Set: the reply is `opening`, then `piece` every `chunkDelay` (0: as fast as the connection
    // takes them) for ever, until the client lets go. Nothing else of the reply goes out.
    struct Endless {
        QByteArray opening;
        QByteArray piece;
    };
    std::optional<Endless> endlessPieces;
    // Send the body with chunked transfer coding instead of Content-Length.
    bool chunkedEncoding = false;
    // Add "Content-Length" unless the headers already carry Content-Length or Transfer-Encoding
    // (never for 1xx, 204 and 304). Turn off to send a body that ends when the connection closes.
    bool autoContentLength = true;
    // Send "Connection: close" and close after this reply.
    bool closeConnection = false;
    Drop drop = Drop::None;
    // For Drop::MidBody: how many body bytes go out before the close (default: half the body).
    std::optional<int> dropAfterBytes;
    // Set: the reply waits until this gate opens (after the header delay).
    std::shared_ptr<ReplyGate> gate;

    static Response status(int code, QByteArray reason);
    static Response text(QByteArray body, int code = 200, QByteArray reason = "OK");
    static Response json(QByteArray body, int code = 200, QByteArray reason = "OK");
    static Response withContentType(QByteArray contentType, QByteArray body, int code = 200,
                                    QByteArray reason = "OK");
    static Response notFound();
    static Response dropBeforeReply();
    static Response dropMidBody(QByteArray body, QByteArray contentType = "application/octet-stream");
    // "HTTP/1.1 200 OK", then `line` (a header line without its line end) every `every`, for ever.
    static Response endlessHead(QByteArray line, std::chrono::milliseconds every);
    // `opening` as it stands, then `piece` every `every` (0: as fast as the connection takes them,
    // never more than 64 KiB ahead of it), for ever.
    static Response endless(QByteArray opening, QByteArray piece, std::chrono::milliseconds every);

    Response& withHeader(QByteArray name, QByteArray value);
    Response& withReason(QByteArray newReason);
    Response& withHeaderDelay(std::chrono::milliseconds delay);
    Response& withChunks(int size, std::chrono::milliseconds delay);
    // The whole reply, head and body, in pieces of `size` bytes `delay` apart.
    Response& withTrickle(int size, std::chrono::milliseconds delay);
    Response& withChunkedEncoding();
    Response& withClose();
    Response& heldBy(std::shared_ptr<ReplyGate> replyGate);

    // The header of that name (case ignored), or empty.
    QByteArray header(const QByteArray& name) const;
};

using Handler = std::function<Response(const Request&)>;

// What a TLS listener presents: its certificate (with any intermediates) and private key.
struct TlsIdentity {
    QList<QSslCertificate> certificateChain;  // the server certificate first
    QSslKey privateKey;
};

enum class TlsMode {
    TlsOnly,     // every connection must speak TLS
    PlainOrTls,  // each connection may be TLS or plain HTTP (decided by its first byte)
};

class Connection;

class Server : public QObject {
    Q_OBJECT
  public:
    explicit Server(QObject* parent = nullptr);
    ~Server() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns false if the port is taken.
    bool listen(quint16 port = 0);
    // The same, with TLS on every connection (or, with PlainOrTls, on those that start a handshake).
    bool listen(const TlsIdentity& identity, quint16 port = 0, TlsMode mode = TlsMode::TlsOnly);
    // Stops accepting and closes every open connection.
    void close();
    bool isListening() const;

    quint16 port() const;
    bool isTls() const { return tls_.has_value(); }
    TlsMode tlsMode() const { return mode_; }
    // "http://127.0.0.1:<port>" (https when the server listens with TLS only) followed by
    // `pathAndQuery` as given.
    QUrl url(const QString& pathAndQuery = QString()) const;
    QString baseUrl() const;
    // The same with the scheme chosen by the caller (for PlainOrTls servers).
    QString baseUrl(bool https) const;

    // Canned replies, answered in order before routes and handler. `times` repeats the reply.
    void enqueue(Response response, int times = 1);
    std::size_t queued() const { return queue_.size(); }
    void clearQueue() { queue_.clear(); }

    // Answers `method` (case-sensitive, "*" for any) on paths matching `pattern`. The pattern is
    // compared with the undecoded path segment by segment; "{name}" matches one non-empty segment
    // (its decoded text goes to Request::params), a final "*" matches the rest (also nothing).
    // "/auth/merit/" matches only that path with its trailing slash.
    void route(QByteArray method, QByteArray pattern, Handler handler);
    void clearRoutes() { routes_.clear(); }
    // Answers whatever the queue and the routes leave.
    void setHandler(Handler handler) { fallback_ = std::move(handler); }

    // Everything received so far, in the order requests were completed.
    const QList<Request>& requests() const { return requests_; }
    int requestCount() const { return int(requests_.size()); }
    // The last request; fails an assertion (returns an empty request) when none came.
    Request lastRequest() const;
    void clearRequests() { requests_.clear(); }
    // Spins the event loop until at least `count` requests arrived or `timeout` passed.
    bool waitForRequests(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Connections accepted so far (keep-alive shows as many requests on few connections).
    int connectionCount() const { return connectionsAccepted_; }
    // Connections open now.
    int openConnections() const;

    // Every reply waits this long more than its own header delay.
    void setReplyDelay(std::chrono::milliseconds delay) { replyDelay_ = delay; }
    // Every reply chosen while `when` says so (always, without it) goes out trickled, head and
    // body, `bytes` at a time and `every` apart (a failing link); 0 bytes: none does.
    void setTrickle(int bytes, std::chrono::milliseconds every, std::function<bool()> when = {});
    // Replies to requests whose path begins with `prefix` wait `delay` more still (a slow part of a
    // server). Prefixes add up when several match.
    void addPathDelay(QByteArray prefix, std::chrono::milliseconds delay) {
        pathDelays_.emplace_back(std::move(prefix), delay);
    }
    // Text and JSON replies with a body go out gzip-coded to requests that accept gzip (unless
    // the reply names a coding itself, or drops its connection).
    void setCompression(bool on) { compress_ = on; }
    // Bytes written to clients so far: heads and bodies, as they went over the wire.
    qint64 bytesSent() const { return bytesSent_; }

    // Handshake and socket errors seen on TLS connections (e.g. a client that refused the
    // certificate), for tests that check the failure happened where they expect.
    const QStringList& tlsErrors() const { return tlsErrorLog_; }

    // The reply that the rules above choose for `request` (fills its params). Public so that a
    // program can reuse the routing without sockets; the server itself calls it.
    Response respond(Request& request);

  signals:
    void requestReceived(const loopback_http::Request& request);
    // The whole reply to `request` was written (`bytes` of head and body).
    void replySent(const loopback_http::Request& request, qint64 bytes);
    // The client closed the connection before the whole reply to `request` went out (`bytes` of
    // it had).
    void replyCut(const loopback_http::Request& request, qint64 bytes);

  private:
    friend class Connection;
    struct Route {
        QByteArray method;
        QList<QByteArray> segments;
        bool rest = false;
        Handler handler;
    };
    static std::optional<QMap<QString, QString>> match(const Route& route, const QByteArray& path);
    void accept(qintptr descriptor);
    void start(qintptr descriptor, bool tls);
    Response record(Request request);

    QTcpServer* listener_ = nullptr;
    std::optional<TlsIdentity> tls_;
    TlsMode mode_ = TlsMode::TlsOnly;
    QList<QObject*> sniffing_;  // connections waiting for their first byte (PlainOrTls)
    std::deque<Response> queue_;
    std::vector<Route> routes_;
    Handler fallback_;
    QList<Request> requests_;
    QStringList tlsErrorLog_;
    int connectionsAccepted_ = 0;
    std::chrono::milliseconds replyDelay_{0};
    int trickleBytes_ = 0;
    std::chrono::milliseconds trickleEvery_{0};
    std::function<bool()> trickleWhen_;
    std::vector<std::pair<QByteArray, std::chrono::milliseconds>> pathDelays_;
    bool compress_ = false;
    qint64 bytesSent_ = 0;
    QList<QPointer<Connection>> connections_;
};

}  // namespace loopback_http
