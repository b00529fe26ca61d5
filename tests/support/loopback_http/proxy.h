#pragma once

// An HTTP proxy on 127.0.0.1 for tests: it forwards plain requests given with the whole address
// ("GET http://college.test:8080/api/x HTTP/1.1"), as origin-form requests, and opens CONNECT
// tunnels. Whatever host a request names, the proxy reaches 127.0.0.1 at the port named, so a test
// server on loopback stands for a host only the proxy can reach (kProxiedHost; the test CA's server
// certificate holds that name too).
//
//   loopback_http::Proxy proxy;
//   ASSERT_TRUE(proxy.listen());
//   qputenv("http_proxy", proxy.address().toUtf8());
//   ... a client asks for http://college.test:<server port>/api/x ...
//   EXPECT_EQ(proxy.seen().at(0).target, "http://college.test:<port>/api/x");
//
// One upstream connection per client connection, to the origin of its first request.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <utility>

class QTcpServer;
class QTcpSocket;

namespace loopback_http {

// A name no resolver knows; the proxy takes it (like any name) to 127.0.0.1.
inline constexpr const char* kProxiedHost = "college.test";

class Proxy : public QObject {
    Q_OBJECT
  public:
    // The head of a request as the proxy received it.
    struct Seen {
        QByteArray method;
        QByteArray target;  // as sent: the whole address, or "host:port" for CONNECT
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    explicit Proxy(QObject* parent = nullptr);
    ~Proxy() override;

    bool listen();
    // "http://127.0.0.1:<port>", as the proxy variables name it.
    QString address() const;
    // Refuses every CONNECT with "403 Forbidden".
    void setRefuseTunnels(bool refuse) { refuseTunnels_ = refuse; }
    // Answers every plain request itself with this status ("407 Proxy Authentication Required"),
    // forwarding none; empty: forwards them.
    void setRefusePlain(QByteArray status) { refusePlain_ = std::move(status); }

    const QList<Seen>& seen() const { return seen_; }

  private:
    void accept(QTcpSocket* client);

    QTcpServer* listener_ = nullptr;
    QList<Seen> seen_;
    bool refuseTunnels_ = false;
    QByteArray refusePlain_;
};

}  // namespace loopback_http
