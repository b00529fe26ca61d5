#include "loopback_http/slow_link.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>

namespace loopback_http {

namespace {

// The system's least receive buffer (it doubles and rounds up what it is asked for).
constexpr int kReceiveBuffer = 1024;
// What Qt reads ahead of the relay, besides the system's buffer.
constexpr qint64 kReadAhead = 1024;
constexpr std::chrono::milliseconds kTick{10};
constexpr qint64 kAtOnce = 2 * 1024;

enum class Peer { Open, Shut, Reset };

// Whether the peer shut its side (what it sent before may still be unread) or reset the connection
// (what it sent is gone), as the system sees it: Qt, reading no further than its buffer, does not.
Peer peerOf(const QTcpSocket& socket) {
    pollfd watched{int(socket.socketDescriptor()), POLLRDHUP, 0};
    if (::poll(&watched, 1, 0) <= 0) return Peer::Open;
    if (watched.revents & (POLLHUP | POLLERR)) return Peer::Reset;
    return watched.revents & POLLRDHUP ? Peer::Shut : Peer::Open;
}

qint64 unreadBySystem(const QTcpSocket& socket) {
    int unread = 0;
    return ::ioctl(int(socket.socketDescriptor()), FIONREAD, &unread) == 0 ? unread : 0;
}

// One client connection and its connection to the server.
class Leg final : public QObject {
  public:
    Leg(QTcpSocket* client, quint16 serverPort, const qint64* rate)
        : QObject(client), client_(client), upstream_(new QTcpSocket(this)), rate_(rate) {
        client_->setReadBufferSize(kReadAhead);
        upstream_->setProxy(QNetworkProxy::NoProxy);
        connect(upstream_, &QIODevice::readyRead, this, [this] { client_->write(upstream_->readAll()); });
        connect(upstream_, &QAbstractSocket::disconnected, this, &Leg::closeBoth);
        connect(upstream_, &QAbstractSocket::errorOccurred, this, &Leg::closeBoth);
        // What the client sent before it went still goes on; then the server's side closes.
        connect(client_, &QAbstractSocket::disconnected, this, [this] { clientShut_ = true; });
        connect(&tick_, &QTimer::timeout, this, &Leg::pass);
        tick_.setTimerType(Qt::PreciseTimer);
        upstream_->connectToHost(QHostAddress::LocalHost, serverPort);
        clock_.start();
        tick_.start(kTick);
    }

  private:
    // Passes on what the rate allows since the last time (a late tick makes up for it, up to a tenth
    // of a second).
    void pass() {
        if (closed_) return;
        const Peer peer = clientShut_ ? Peer::Shut : peerOf(*client_);
        if (peer == Peer::Reset ||
            (peer == Peer::Shut && client_->bytesAvailable() == 0 && unreadBySystem(*client_) == 0)) {
            closeBoth();
            return;
        }
        const qint64 now = clock_.elapsed();
        allowance_ = std::min(allowance_ + *rate_ * (now - last_) / 1000, *rate_ / 10);
        last_ = now;
        if (upstream_->state() != QAbstractSocket::ConnectedState) return;
        const qint64 take = std::min(allowance_ + atOnce_, client_->bytesAvailable());
        if (take <= 0) return;
        upstream_->write(client_->read(take));
        const qint64 first = std::min(atOnce_, take);
        atOnce_ -= first;
        allowance_ -= take - first;
    }

    void closeBoth() {
        if (closed_) return;
        closed_ = true;
        tick_.stop();
        if (client_->state() == QAbstractSocket::ConnectedState) {
            client_->write(upstream_->readAll());
            client_->disconnectFromHost();
        }
        upstream_->abort();
        client_->deleteLater();
    }

    QTcpSocket* client_;
    QTcpSocket* upstream_;
    const qint64* rate_;  // the link's, as it is at each tick
    QTimer tick_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 allowance_ = 0;
    qint64 atOnce_ = kAtOnce;  // of the first bytes, those still to pass at once
    bool clientShut_ = false;
    bool closed_ = false;
};

}  // namespace

SlowLink::SlowLink(qint64 bytesPerSecond, QObject* parent) : QObject(parent), rate_(bytesPerSecond) {}

SlowLink::~SlowLink() = default;

bool SlowLink::listen(quint16 serverPort) {
    serverPort_ = serverPort;
    listener_ = new QTcpServer(this);
    if (!listener_->listen(QHostAddress::LocalHost, 0)) return false;
    // Taken by every connection it accepts: the window the client is offered.
    const int size = kReceiveBuffer;
    ::setsockopt(int(listener_->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    connect(listener_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = listener_->nextPendingConnection()) {
            client->setParent(this);
            ++accepted_;
            new Leg(client, serverPort_, &rate_);
        }
    });
    return true;
}

void SlowLink::setRate(qint64 bytesPerSecond) {
    rate_ = bytesPerSecond;
}

quint16 SlowLink::port() const {
    return listener_ ? listener_->serverPort() : 0;
}

QString SlowLink::baseUrl(bool https) const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(https ? "https" : "http").arg(port());
}

int SlowLink::openConnections() const {
    return int(findChildren<QTcpSocket*>(QString(), Qt::FindDirectChildrenOnly).size());
}

}  // namespace loopback_http
