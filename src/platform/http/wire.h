#pragma once

// The HTTP/1.1 exchanges of the client, on sockets of its own.
//
// Every request goes out once: nothing here sends a request a second time, whatever happens to
// its connection, so a connection that fails is a failed exchange. Only what the caller gives
// goes on the wire, with the two framing headers HTTP/1.1 needs (Host, and Content-Length for a
// body or a POST). A connection is kept for the next request for a short time when its reply
// allows it; taking it again sends nothing unless it is still open and silent.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QTcpSocket;

namespace platform::http::wire {

using Header = QPair<QByteArray, QByteArray>;

// The request target: the encoded path as it stands ("/" when empty) and the query.
QByteArray requestTarget(const QUrl& url);
// Names are tokens and values hold no line break or NUL: nothing can end the head early.
bool headersFit(const QList<Header>& headers);
// The request head, up to and including the empty line.
QByteArray requestHead(const QByteArray& method, const QUrl& url, const QList<Header>& headers,
                       const std::optional<QByteArray>& body);

struct Reply {
    QByteArray version;  // "HTTP/1.1"
    int statusCode = 0;
    QByteArray reason;  // as sent, possibly empty
    QList<Header> headers;
    QByteArray body;

    // The first header of that name (case ignored), or an empty array.
    QByteArray header(const QByteArray& name) const;
};

// Reads one reply from the bytes of a connection as they arrive.
class ReplyReader {
  public:
    enum class Progress { NeedMore, Complete, Malformed };

    Progress feed(const QByteArray& bytes);
    // The peer closed the connection: a body that runs to the close is complete now; anything
    // else that is not complete yet never will be.
    Progress closed();

    bool headComplete() const { return state_ > State::Headers; }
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
    bool takeLine(QByteArray& line);
    bool readStatusLine(const QByteArray& line);
    bool endOfHead();
    QList<QByteArray> headerValues(const QByteArray& name) const;

    State state_ = State::StatusLine;
    QByteArray buffer_;
    qsizetype headBytes_ = 0;
    qint64 remaining_ = 0;  // of the fixed body or the current chunk
    bool toClose_ = false;  // the body ends with the connection
    std::optional<qint64> announced_;
    Reply reply_;
};

// Connections kept open between requests, for one client (so for one trust setting).
//
// Plain http connections are plain TCP sockets: the TLS library, its backend and the system's
// certificate store are loaded only once an https exchange asks for the trust setting, which is
// made then, once.
class ConnectionPool {
  public:
    using TlsSetting = std::function<QSslConfiguration()>;

    ConnectionPool(TlsSetting tls, std::chrono::milliseconds keepIdle);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    const QSslConfiguration& tls();
    // An idle connection to the origin that is still open and has nothing unread, or nullptr.
    // The origin holds the scheme, so an https origin only ever gets back a TLS socket.
    QTcpSocket* take(const QString& origin);
    // Keeps the connection for `keepIdle`; without keeping, closes it.
    void keep(const QString& origin, QTcpSocket* socket);

  private:
    struct Idle {
        QString origin;
        QPointer<QTcpSocket> socket;
        QPointer<QTimer> expiry;
        std::vector<QMetaObject::Connection> watches;
    };
    static void release(Idle& idle);

    TlsSetting makeTls_;
    std::optional<QSslConfiguration> tls_;
    std::chrono::milliseconds keepIdle_;
    std::vector<Idle> idle_;
};

// One request and its reply on one connection: connecting (or reusing a kept connection),
// writing, reading. Finishes once, with a reply or a failure, and emits `finished`.
class Exchange final : public QObject {
    Q_OBJECT
  public:
    enum class Failure { None, Connection, ConnectTimeout, ReceiveTimeout, Tls, TooLarge };

    struct Limits {
        std::chrono::milliseconds connectTimeout;
        std::chrono::milliseconds receiveTimeout;
        std::optional<qint64> maxBodyBytes;  // set: a longer body fails the exchange (TooLarge)
    };

    Exchange(std::shared_ptr<ConnectionPool> pool, QUrl url, QByteArray request, Limits limits);
    ~Exchange() override;

    void start();
    bool isFinished() const { return finished_; }
    Failure failure() const { return failure_; }
    // What went wrong, in a few words ("connection refused"), for a failure.
    QString detail() const { return detail_; }
    // The reply head once it was read (also when the body then failed).
    const ReplyReader& reader() const { return reader_; }

  signals:
    void finished();

  private:
    void attach();
    void sendRequest();
    void onReadable();
    bool overLimit() const;
    void onClosed();
    void onSocketError(int error);
    void succeed();
    void fail(Failure failure, QString detail);
    void finish();

    std::shared_ptr<ConnectionPool> pool_;
    QUrl url_;
    QString origin_;
    bool tls_;
    QByteArray request_;
    Limits limits_;
    QTcpSocket* socket_ = nullptr;
    QTimer connectTimer_;
    QTimer receiveTimer_;
    ReplyReader reader_;
    bool sent_ = false;
    bool finished_ = false;
    Failure failure_ = Failure::None;
    QString detail_;
    QString tlsDetail_;
};

}  // namespace platform::http::wire
