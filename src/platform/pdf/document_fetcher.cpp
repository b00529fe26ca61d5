/*
 * Downloads a document with one GET and turns the outcome into either bytes or a problem text. The
 * fetcher filters the headers by its credential policy, builds a request and a client, and passes
 * the pending reply to a free coroutine that owns it. Exceptions raised while awaiting the reply
 * end there as a problem text.
 */
#include "platform/pdf/document_fetcher.h"

#include "platform/http/http_client.h"

#include <exception>

namespace platform::pdf {

namespace {

// HTTP header names ignore case, so "authorization" is held back just like "Authorization".
bool isCredential(const QByteArray& name) {
    return name.compare("Authorization", Qt::CaseInsensitive) == 0;
}

// A named coroutine over what it owns: nothing of the fetcher is read once the request went out.
QCoro::Task<Fetched> exchange(QCoro::Task<http::Response> reply) {
    try {
        http::Response response = co_await std::move(reply);
        // A body parsed into any JSON value but a string has lost its original bytes, so it is
        // refused.
        if (!response.body.is_string())
            co_return Fetched{.bytes = std::nullopt, .problem = QStringLiteral("the reply is JSON, not a document")};
        // Copies by length, so zero bytes inside a binary document survive.
        co_return Fetched{.bytes = QByteArray::fromStdString(response.body.get_ref<const std::string&>()), .problem = {}};
    } catch (const http::HttpError& e) {
        co_return Fetched{.bytes = std::nullopt, .problem = e.text()};
    } catch (const std::exception& e) {
        co_return Fetched{.bytes = std::nullopt, .problem = QString::fromUtf8(e.what())};
    }
}

}  // namespace

DocumentFetcher::DocumentFetcher(CredentialPolicy mayCarryCredentials, FetcherOptions options)
    : mayCarryCredentials_(std::move(mayCarryCredentials)), options_(options) {}

DocumentFetcher::~DocumentFetcher() = default;

Headers DocumentFetcher::headersFor(const QUrl& address, const Headers& headers) const {
    // An empty policy counts as a refusal; calling an empty std::function would throw.
    const bool credentials = address.isValid() && mayCarryCredentials_ && mayCarryCredentials_(address);
    Headers out;
    // Other headers keep their order and duplicates: Accept, Authorization, Accept becomes Accept,
    // Accept when refused.
    for (const auto& header : headers) {
        if (isCredential(header.first) && !credentials) continue;
        out.append(header);
    }
    return out;
}

// Not a coroutine itself: policy and options are read before it returns, which lets the fetcher go
// while the task runs.
QCoro::Task<Fetched> DocumentFetcher::fetch(QString address, Headers headers) {
    http::Request request;
    request.method = http::Method::Get;
    request.path = address;
    // The policy judges the resolved address, not the raw text.
    request.headers = headersFor(http::resolveAddress(QString(), address), headers);
    http::Options options;
    options.connectTimeout = options_.connectTimeout;
    options.receiveTimeout = options_.receiveTimeout;
    // The client may go at once: the exchange owns what it needs.
    return exchange(http::makeClient(std::move(options))->send(std::move(request)));
}

}  // namespace platform::pdf
