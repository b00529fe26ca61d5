#pragma once

// A slow uplink on 127.0.0.1 for tests: a TCP relay in front of a server, through which what the
// client sends reaches the server at a set rate, while the replies come back at once. To the client
// it is a server that reads its requests at that rate (TLS passes through untouched). The first
// 2 KiB of each connection pass at once: a TLS handshake, a request's head.
//
//   loopback_http::Server server;              // answers as usual
//   loopback_http::SlowLink link(16 * 1024);   // 16 KiB a second towards the server
//   ASSERT_TRUE(server.listen() && link.listen(server.port()));
//   ... a client asks for link.baseUrl(false) + "/auth/merit" ...
//
// Its receive buffers are as small as the system allows, so that what has not gone on is still
// the client's: a few KiB sit in the relay at most.

#include <QObject>
#include <QString>

class QTcpServer;

namespace loopback_http {

class SlowLink : public QObject {
    Q_OBJECT
  public:
    // `bytesPerSecond` towards the server; 0 passes nothing more on (a server that reads no body).
    explicit SlowLink(qint64 bytesPerSecond, QObject* parent = nullptr);
    ~SlowLink() override;

    // From now on, for the connections open too.
    void setRate(qint64 bytesPerSecond);
    // Listens on a free port of 127.0.0.1 and relays each connection to `serverPort` there.
    bool listen(quint16 serverPort);
    quint16 port() const;
    QString baseUrl(bool https) const;
    // Client connections accepted so far, and open now.
    int connectionCount() const { return accepted_; }
    int openConnections() const;

  private:
    qint64 rate_;
    quint16 serverPort_ = 0;
    int accepted_ = 0;
    QTcpServer* listener_ = nullptr;
};

}  // namespace loopback_http
