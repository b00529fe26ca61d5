/*
 * Runs an HTTP proxy on loopback that records the requests it reads and relays them to local
 * servers. Proxy accepts connections and gives them a Relay, which parses request heads, then
 * either forwards plain requests or turns into a blind tunnel after CONNECT. Just the port of a
 * target is used: the upstream is on this machine whatever host was named. Relays write into the
 * proxy's shared `seen_` list, and listen() must succeed before address() is useful.
 */
#include "loopback_http/proxy.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <utility>

namespace loopback_http {

namespace {

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The port after the last colon of "host:port" or of the authority of a whole address.
quint16 portOf(const QByteArray& authority, quint16 fallback) {
    const qsizetype colon = authority.lastIndexOf(':');
    // In "[::1]" the last colon belongs to the address, so the fallback applies; "[::1]:8080"
    // gives 8080.
    if (colon < 0 || authority.endsWith(']')) return fallback;
    bool ok = false;
    const uint port = authority.mid(colon + 1).toUInt(&ok);
    return ok && port > 0 && port < 65536 ? quint16(port) : fallback;
}

// One client connection: its requests forwarded, or its tunnel.
class Relay final : public QObject {
  public:
    // The refusals are the proxy's settings as they are when each request comes.
    Relay(QTcpSocket* client, QList<Proxy::Seen>* seen, const bool* refuseTunnels,
          const QByteArray* refusePlain)
        : QObject(client),
          client_(client),
          seen_(seen),
          refuseTunnels_(refuseTunnels),
          refusePlain_(refusePlain) {
        connect(client_, &QIODevice::readyRead, this, &Relay::fromClient);
        connect(client_, &QAbstractSocket::disconnected, this, &Relay::closeBoth);
    }

  private:
    // Head has no upstream yet, Forward has one for plain requests, and Tunnel passes bytes on
    // unparsed.
    enum class Mode { Head, Forward, Tunnel };

    void fromClient() {
        in_ += client_->readAll();
        if (mode_ == Mode::Tunnel) {
            toUpstream(std::exchange(in_, {}));
            return;
        }
        while (takeRequest()) {
            if (mode_ == Mode::Tunnel) return;
        }
    }

    // Reads one request head (and its body) from the front of what came; false when incomplete.
    bool takeRequest() {
        const qsizetype end = in_.indexOf("\r\n\r\n");
        if (end < 0) return false;
        const QList<QByteArray> lines = in_.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() != 3) {
            client_->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            client_->disconnectFromHost();
            return false;
        }
        Proxy::Seen request{requestLine[0], requestLine[1], {}};
        QByteArray forwardedHeaders;
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0) continue;
            const QByteArray name = line.left(colon);
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({name, value});
            if (sameName(name, "Content-Length")) length = value.toLongLong();
            // These two headers are meant for the proxy itself, so they are recorded but not
            // passed upstream.
            if (!sameName(name, "Proxy-Authorization") && !sameName(name, "Proxy-Connection"))
                forwardedHeaders += name + ": " + value + "\r\n";
        }
        // Nothing is consumed until the body is complete; the head is parsed again when more
        // arrives. With `end` at 50 and a length of 10, 64 bytes are needed.
        if (in_.size() < end + 4 + length) return false;
        const QByteArray body = in_.mid(end + 4, length);
        in_.remove(0, end + 4 + length);
        // Recording comes before the refusals, so refused requests are listed too.
        seen_->append(request);

        if (request.method == "CONNECT") {
            if (*refuseTunnels_) {
                client_->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                client_->disconnectFromHost();
                return false;
            }
            mode_ = Mode::Tunnel;
            openUpstream(portOf(request.target, 443), true);
            // Bytes that came right behind the CONNECT head already belong to the tunnel; they
            // wait in `pending_` until the upstream connects.
            toUpstream(std::exchange(in_, {}));
            return false;
        }
        // "http://host:port/path?query" goes on as "/path?query".
        const qsizetype scheme = request.target.indexOf("://");
        if (scheme < 0) {
            client_->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            client_->disconnectFromHost();
            return false;
        }
        if (!refusePlain_->isEmpty()) {
            const QByteArray text = "the proxy refused the request";
            client_->write("HTTP/1.1 " + *refusePlain_ + "\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n" +
                           "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(text.size()) +
                           "\r\n\r\n" + text);
            // The connection stays open after this refusal, so the client can send its next
            // request on it, perhaps with credentials.
            return true;
        }
        const qsizetype slash = request.target.indexOf('/', scheme + 3);
        const QByteArray authority = request.target.mid(scheme + 3, slash < 0 ? -1 : slash - scheme - 3);
        const QByteArray path = slash < 0 ? QByteArray("/") : request.target.mid(slash);
        if (mode_ == Mode::Head) {
            mode_ = Mode::Forward;
            openUpstream(portOf(authority, 80), false);
        }
        toUpstream(request.method + ' ' + path + ' ' + requestLine[2] + "\r\n" + forwardedHeaders + "\r\n" + body);
        return true;
    }

    void openUpstream(quint16 port, bool tunnel) {
        upstream_ = new QTcpSocket(this);
        // Keeps an application-wide proxy setting, which may name this very proxy, from applying
        // to the upstream hop.
        upstream_->setProxy(QNetworkProxy::NoProxy);
        connect(upstream_, &QAbstractSocket::connected, this, [this, tunnel] {
            // The client hears of success once the upstream is connected, not when CONNECT
            // arrives.
            if (tunnel) client_->write("HTTP/1.1 200 Connection established\r\n\r\n");
            upstream_->write(std::exchange(pending_, {}));
        });
        connect(upstream_, &QIODevice::readyRead, this, [this] { client_->write(upstream_->readAll()); });
        connect(upstream_, &QAbstractSocket::disconnected, this, &Relay::closeBoth);
        connect(upstream_, &QAbstractSocket::errorOccurred, this, [this, tunnel](QAbstractSocket::SocketError) {
            // While unconnected, the client has had no 200 and can still get an HTTP error. On an
            // established tunnel such a reply would mix with the tunnelled bytes.
            if (tunnel && upstream_->state() != QAbstractSocket::ConnectedState)
                client_->write("HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            closeBoth();
        });
        upstream_->connectToHost(QHostAddress::LocalHost, port);
    }

    void toUpstream(const QByteArray& bytes) {
        if (bytes.isEmpty()) return;
        if (upstream_ && upstream_->state() == QAbstractSocket::ConnectedState)
            upstream_->write(bytes);
        else
            pending_ += bytes;
    }

    void closeBoth() {
        // Disconnecting either socket can emit the signals that lead back here, so the flag stops
        // a second pass.
        if (closed_) return;
        closed_ = true;
        if (upstream_) {
            // Passes on what the upstream sent just before it closed; disconnectFromHost then
            // waits for pending writes.
            if (client_->state() == QAbstractSocket::ConnectedState) client_->write(upstream_->readAll());
            upstream_->disconnectFromHost();
        }
        client_->disconnectFromHost();
        // Deletion is deferred because a signal of this socket may be running. The relay and its
        // upstream are children and go with it.
        client_->deleteLater();
    }

    QTcpSocket* client_;
    QPointer<QTcpSocket> upstream_;
    QList<Proxy::Seen>* seen_;
    const bool* refuseTunnels_;
    const QByteArray* refusePlain_;
    Mode mode_ = Mode::Head;
    QByteArray in_;
    QByteArray pending_;
    bool closed_ = false;
};

}  // namespace

QByteArray Proxy::Seen::header(const QByteArray& name) const {
    // The first match wins, and an absent header looks the same as an empty one.
    for (const auto& [key, value] : headers)
        if (sameName(key, name)) return value;
    return {};
}

Proxy::Proxy(QObject* parent) : QObject(parent) {}

Proxy::~Proxy() = default;

bool Proxy::listen() {
    listener_ = new QTcpServer(this);
    // Port 0 lets the system pick a free port, which address() reports.
    if (!listener_->listen(QHostAddress::LocalHost, 0)) return false;
    connect(listener_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = listener_->nextPendingConnection()) accept(client);
    });
    return true;
}

QString Proxy::address() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(listener_ ? listener_->serverPort() : 0);
}

void Proxy::accept(QTcpSocket* client) {
    client->setParent(this);
    // No pointer is kept, since the relay makes itself a child of the client socket.
    new Relay(client, &seen_, &refuseTunnels_, &refusePlain_);
}

}  // namespace loopback_http
