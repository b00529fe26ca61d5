/*
 * Runs the openssl command to make a throwaway CA and a server certificate signed by it, then
 * loads both and the server key into memory. The constructor does the work in a fixed order, since
 * the steps hand files to one another in one temporary directory: CA, signing request, extension
 * file, signing, loading. A failed step throws TestCaError, so a constructed object holds a
 * certificate pair and key that Qt could parse.
 */
#include "loopback_http/test_ca.h"

#include "loopback_http/proxy.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace loopback_http {

namespace {

void runOpenssl(const QString& directory, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(directory);
    // Errors from openssl go to stderr; merging the channels lets readAll() below put them in the
    // exception text.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000)) throw TestCaError("the openssl command is not available");
    process.waitForFinished(30000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw TestCaError("openssl " + arguments.value(0).toStdString() +
                          " failed: " + process.readAll().toStdString());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw TestCaError("cannot read " + path.toStdString());
    return file.readAll();
}

}  // namespace

TestCa::TestCa() {
    QTemporaryDir dir;
    if (!dir.isValid()) throw TestCaError("cannot make a temporary directory");
    const QString d = dir.path();
    // "-nodes" leaves the keys unencrypted, so openssl asks for no passphrase and QSslKey needs
    // none.
    const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    runOpenssl(d, QStringList{"req", "-x509"} + ecKey +
                      QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj",
                                  "/CN=Loopback Test CA", "-addext", "basicConstraints=critical,CA:TRUE",
                                  "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    runOpenssl(d, QStringList{"req"} + ecKey +
                      QStringList{"-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=127.0.0.1"});
    QFile ext(dir.filePath("server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) throw TestCaError("cannot write the certificate extensions");
    ext.write(
        QByteArray("subjectAltName=IP:127.0.0.1,DNS:localhost,DNS:") + kProxiedHost + "\n"
        "basicConstraints=CA:FALSE\n"
        "keyUsage=critical,digitalSignature,keyAgreement\n"
        "extendedKeyUsage=serverAuth\n");
    // Flushes the buffered text to disk before the openssl process reads it.
    ext.close();
    // From 1 to 2^30 - 1, as the upper bound is excluded. Every CA made here has the same subject
    // name, so a random serial keeps certificates of different runs apart.
    const QString serial = QString::number(QRandomGenerator::global()->bounded(1, 1 << 30));
    runOpenssl(d, {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial",
                   serial, "-out", "server.pem", "-days", "2", "-extfile", "server.ext"});

    ca_ = QSslCertificate(readFile(dir.filePath("ca.pem")), QSsl::Pem);
    serverCertificate_ = QSslCertificate(readFile(dir.filePath("server.pem")), QSsl::Pem);
    serverKey_ = QSslKey(readFile(dir.filePath("server.key")), QSsl::Ec, QSsl::Pem);
    if (ca_.isNull() || serverCertificate_.isNull() || serverKey_.isNull())
        throw TestCaError("the certificates openssl made could not be read");
}

const TestCa& TestCa::shared() {
    // If the constructor throws, the static stays uninitialised and the next call tries again.
    static const TestCa ca;
    return ca;
}

QSslConfiguration TestCa::trustingConfiguration() const {
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(ca_);
    config.setAllowedNextProtocols({QSslConfiguration::NextProtocolHttp1_1});
    return config;
}

}  // namespace loopback_http
