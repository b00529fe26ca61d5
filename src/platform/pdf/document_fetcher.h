#pragma once

// Fetches documents for the PDF viewer through the one HTTP gateway. A credential header goes
// only where the policy allows it; redirects stay within the origin (the gateway's rule).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace platform::pdf {

using Headers = QList<QPair<QByteArray, QByteArray>>;

struct Fetched {
    std::optional<QByteArray> bytes;  // the reply's body exactly as it came
    // Why nothing came: the gateway's text (method, path, failure), never a header or a query.
    QString problem;
};

struct FetcherOptions {
    std::chrono::milliseconds connectTimeout{5000};
    // Between arrivals of bytes; documents are larger than service replies.
    std::chrono::milliseconds receiveTimeout{30000};
};

// Whether the credentials (the "Authorization" header) may be sent to an address.
using CredentialPolicy = std::function<bool(const QUrl& address)>;

class DocumentFetcher {
  public:
    explicit DocumentFetcher(CredentialPolicy mayCarryCredentials, FetcherOptions options = {});
    ~DocumentFetcher();

    // GETs the whole address (http or https with a host) with the headers, less "Authorization"
    // where the policy refuses it, on a client of its own. Never throws. The fetcher may go
    // before the fetch ends.
    QCoro::Task<Fetched> fetch(QString address, Headers headers);

    // The headers that go to `address`.
    Headers headersFor(const QUrl& address, const Headers& headers) const;

  private:
    CredentialPolicy mayCarryCredentials_;
    FetcherOptions options_;
};

}  // namespace platform::pdf
