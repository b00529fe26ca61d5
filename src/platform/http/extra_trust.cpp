/*
 * Turns the file named by the environment into a process-wide certificate list, read on first use,
 * while the announcement checks only the variable and reads no certificate.
 */
#include "platform/http/extra_trust.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTrust, "college.platform.http.trust")

namespace platform::http {

QString extraCaFile() {
    return qEnvironmentVariable(kExtraCaVariable);
}

QList<QSslCertificate> extraCaCertificates() {
    // The first call fixes the list, even an empty one: a later change to the variable or file
    // goes unnoticed until restart.
    static const QList<QSslCertificate> certificates = [] {
        const QString file = extraCaFile();
        if (file.isEmpty()) return QList<QSslCertificate>();
        QList<QSslCertificate> read = QSslCertificate::fromPath(file, QSsl::Pem);
        if (read.isEmpty())
            qCWarning(lcTrust).noquote() << kExtraCaVariable << "names no readable PEM certificate:" << file;
        return read;
    }();
    return certificates;
}

void announceExtraCa() {
    // Said when the first client is made; the file itself is read by the first https exchange.
    static const bool said = [] {
        // Runs only on the first call, as the static's initialiser.
        const QString file = extraCaFile();
        if (!file.isEmpty()) qCInfo(lcTrust).noquote() << "trusting, besides the system's, the authority in" << file;
        return true;
    }();
    (void)said;
}

}  // namespace platform::http
