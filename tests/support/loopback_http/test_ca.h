#pragma once

// A certificate authority made at run time with the `openssl` command, and a server certificate
// it signed for 127.0.0.1, localhost and the test proxy's host (proxy.h). Nothing trusts it until
// a test says so:
//
//   const auto& ca = loopback_http::TestCa::shared();
//   server.listen(ca.serverIdentity());
//   QNetworkRequest request(server.url("/"));
//   request.setSslConfiguration(ca.trustingConfiguration());   // or add ca.caCertificate() yourself
//
// Keys are P-256 (quick to make); certificates are valid from a day ago for two days.

#include "loopback_http/server.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <stdexcept>

namespace loopback_http {

struct TestCaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TestCa {
  public:
    // Makes a new CA and server certificate in a temporary directory (removed afterwards).
    // Throws TestCaError when `openssl` is missing or fails.
    TestCa();

    // One CA per process, made on first use.
    static const TestCa& shared();

    QSslCertificate caCertificate() const { return ca_; }
    QSslCertificate serverCertificate() const { return serverCertificate_; }
    QSslKey serverKey() const { return serverKey_; }
    // What Server::listen(TlsIdentity) takes: the server certificate and its key.
    TlsIdentity serverIdentity() const { return {{serverCertificate_}, serverKey_}; }
    // The default client configuration with this CA added to the trusted ones, HTTP/1.1 only.
    QSslConfiguration trustingConfiguration() const;

  private:
    QSslCertificate ca_;
    QSslCertificate serverCertificate_;
    QSslKey serverKey_;
};

}  // namespace loopback_http
