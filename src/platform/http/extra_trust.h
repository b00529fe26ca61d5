#pragma once

// One certificate authority trusted besides the system's for a single run: the CA of a local
// stand-in service (the sample service's own CA), named by the environment variable
// COLLEGE_EXTRA_CA_FILE. The shipped client sets nothing, so it trusts the system's authorities
// only; peer verification stays on either way. The HTTP gateway adds it to every real client,
// and the media player hands the same file to its TLS layer.

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace platform::http {

inline constexpr const char* kExtraCaVariable = "COLLEGE_EXTRA_CA_FILE";

// The named file, or the empty text when the variable is unset or empty.
QString extraCaFile();

// The certificates of that file (read once); none when it is unset, unreadable or holds no PEM
// certificate, which is said once in the log. Reading them loads the TLS library.
QList<QSslCertificate> extraCaCertificates();

// Says once in the log which file is trusted besides the system's, when one is named.
void announceExtraCa();

}  // namespace platform::http
