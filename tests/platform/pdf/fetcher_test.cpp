// The PDF viewer's documents over the HTTP gateway: the bytes exactly as served, the credential
// header only where the policy allows it, and every failure a fetch without bytes whose text
// names no secret.

#include "platform/http/http_client.h"
#include "platform/pdf/document_fetcher.h"
#include "run_task.h"
#include "loopback_http/server.h"

#include <gtest/gtest.h>

namespace {

namespace http = platform::http;
using loopback_http::Response;
using loopback_http::Server;
using platform::pdf::DocumentFetcher;
using platform::pdf::Fetched;
using platform::pdf::Headers;
using testing_support::runTask;

// Bytes a text conversion would damage: a NUL, bytes of no encoding, a CR LF pair.
const QByteArray kDocument = QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", 15) + QByteArray(1, '\0') +
                             QByteArray("\xFF\xFE\x80\r\n%%EOF\n");

// Two loopback servers on different ports are two origins: `service` may receive credentials and
// `elsewhere` may not.
class DocumentFetcherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(service.listen());
        ASSERT_TRUE(elsewhere.listen());
        // The factory is global to the process, so TearDown clears it again for the tests that
        // follow.
        http::setClientFactory([](http::Options o) { return http::makeQtHttpClient(std::move(o)); });
    }
    void TearDown() override { http::setClientFactory({}); }

    // Credentials go to the service's origin only.
    DocumentFetcher fetcher() {
        // The origin is copied into the policy, which therefore needs neither the fixture nor the
        // server afterwards.
        const QString origin = http::originOf(service.url());
        return DocumentFetcher([origin](const QUrl& a) { return http::originOf(a) == origin; });
    }

    Fetched fetch(const QString& address, Headers headers = {}) {
        // The fetcher is a local that lives until runTask() has the result. The last test covers
        // the case where it goes earlier.
        DocumentFetcher f = fetcher();
        return runTask(f.fetch(address, std::move(headers)));
    }

    Server service;
    Server elsewhere;
};

TEST_F(DocumentFetcherTest, BytesArriveExactlyAsServedWhateverTheContentType) {
    for (const QByteArray type : {"application/pdf", "application/octet-stream", "text/html"}) {
        service.enqueue(Response::withContentType(type, kDocument));
        const Fetched fetched = fetch(service.url("/auth/score_report/all.pdf").toString());
        ASSERT_TRUE(fetched.bytes) << type.constData() << ": " << fetched.problem.toStdString();
        // The comparison covers the full length, so a body cut at the NUL or with its CR LF
        // changed would fail.
        EXPECT_EQ(*fetched.bytes, kDocument) << type.constData();
    }
}

TEST_F(DocumentFetcherTest, TheAuthorizationHeaderGoesOnlyWhereThePolicyAllows) {
    struct Case {
        const char* name;
        bool toService;
        QByteArray headerName;
        bool carriesToken;
    };
    // The third case differs from the second only in the header's spelling: the policy must hold
    // back the credential however its name is written.
    const Case cases[] = {
        {"service", true, "Authorization", true},
        {"another origin", false, "Authorization", false},
        {"another origin, header in lower case", false, "authorization", false},
    };
    for (const Case& c : cases) {
        Server& target = c.toService ? service : elsewhere;
        // `elsewhere` serves two of the cases, so its earlier request is cleared to let the count
        // below be exactly 1.
        target.clearRequests();
        target.enqueue(Response::withContentType("application/pdf", kDocument));
        const Fetched fetched = fetch(target.url("/report.pdf").toString(),
                                      {{c.headerName, "Bearer t0k"}, {"Accept-Language", "zh-CN"}});
        ASSERT_TRUE(fetched.bytes) << c.name;
        ASSERT_EQ(target.requestCount(), 1) << c.name;
        const auto request = target.lastRequest();
        EXPECT_EQ(request.method, "GET") << c.name;
        // Checked both ways: the token must reach the service and must be absent elsewhere, while
        // the download succeeds in both.
        EXPECT_EQ(request.hasHeader("Authorization"), c.carriesToken) << c.name;
        if (c.carriesToken) {
            EXPECT_EQ(request.header("Authorization"), "Bearer t0k") << c.name;
        }
        // Other headers go wherever the document is.
        EXPECT_EQ(request.header("Accept-Language"), "zh-CN") << c.name;
    }
}

TEST_F(DocumentFetcherTest, EveryFailureIsAFetchWithoutBytesThatNamesNoSecret) {
    struct Case {
        const char* name;
        std::optional<Response> reply;  // none: nothing may reach the service
        QString address;                // empty: the service's "/r.pdf?ticket=s3cret"
    };
    const Case cases[] = {
        {"not found", Response::notFound(), {}},
        {"server error", Response::status(500, "Internal Server Error"), {}},
        // A transfer cut short is no document, not a shorter one.
        {"dropped mid-body", Response::dropMidBody(kDocument + kDocument, "application/pdf"), {}},
        {"a JSON reply", Response::json(R"({"code":401,"message":"未登录"})"), {}},
        {"a file on this machine", std::nullopt, "file:///etc/passwd"},
        {"no scheme", std::nullopt, "score_report/all.pdf"},
        {"no address", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        service.clearRequests();
        if (c.reply) service.enqueue(*c.reply);
        // An empty address has two meanings, told apart by the reply. With a reply it stands for
        // the service's ticket address; in the "no address" case there is none, so the empty text
        // itself is fetched.
        const QString address = c.address.isEmpty() && c.reply ? service.url("/r.pdf?ticket=s3cret").toString()
                                                                 : c.address;
        // One secret travels in the header and, where the service is asked, another in the query,
        // so the problem text is checked against both sources.
        const Fetched fetched = fetch(address, {{"Authorization", "Bearer t0k"}});
        EXPECT_FALSE(fetched.bytes) << c.name;
        EXPECT_FALSE(fetched.problem.isEmpty()) << c.name;
        EXPECT_FALSE(fetched.problem.contains("t0k")) << c.name;
        EXPECT_FALSE(fetched.problem.contains("s3cret")) << c.name;
        if (!c.reply) {
            // No request at all means that the address was refused before anything was sent, not
            // that the service turned it down.
            EXPECT_EQ(service.requestCount(), 0) << c.name;
        }
    }
}

TEST_F(DocumentFetcherTest, TheFetcherMayGoBeforeTheDownloadEnds) {
    // The delay keeps the answer back until the fetcher is gone; an immediate reply might hide a
    // dependence on it.
    service.enqueue(Response::withContentType("application/pdf", kDocument).withHeaderDelay(std::chrono::milliseconds(100)));
    // The lambda runs at once and its fetcher is destroyed when it returns, before runTask() waits
    // for the download. The task must therefore hold everything it needs itself, the address and
    // the policy's decision included.
    QCoro::Task<Fetched> running = [&] {
        DocumentFetcher f = fetcher();
        return f.fetch(service.url("/r.pdf").toString(), {});
    }();
    const Fetched fetched = runTask(std::move(running));
    ASSERT_TRUE(fetched.bytes);
    EXPECT_EQ(*fetched.bytes, kDocument);
}

}  // namespace
