// The HTTP client on the wire: what it sends, how it reads replies, and how it fails.
#include "platform/http/http_client.h"

#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"
#include "run_task.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>

namespace http = platform::http;
using loopback_http::Response;
using loopback_http::Server;
using testing_support::runTask;
using namespace std::chrono_literals;

namespace {

// Each test has its own manager: no connection (and no trust decision) is shared between tests.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    std::unique_ptr<http::HttpClient> client(std::chrono::milliseconds connect = 2000ms,
                                             std::chrono::milliseconds receive = 2000ms) {
        http::Options options;
        options.baseUrl = server.baseUrl() + "/api";
        options.connectTimeout = connect;
        options.receiveTimeout = receive;
        return http::makeQtHttpClient(options, &manager);
    }

    static http::Request get(QString path) {
        http::Request request;
        request.path = std::move(path);
        return request;
    }

    // The failure kind of a request that must fail.
    static http::HttpError failure(http::HttpClient& client, http::Request request) {
        try {
            runTask(client.send(std::move(request)), 20s);
        } catch (const http::HttpError& e) {
            return e;
        }
        ADD_FAILURE() << "the request did not fail";
        return http::HttpError(http::HttpError::Kind::BadAddress, http::Method::Get, QUrl());
    }

    Server server;
    QNetworkAccessManager manager;
};

TEST_F(HttpClientTest, SendsMethodTargetHeadersAndBodyOverHttp11) {
    server.enqueue(Response::json(R"({"ok":true})"), 3);
    auto c = client();

    http::Request post;
    post.method = http::Method::Post;
    post.path = "/auth/login?x=1";
    post.contentType = QByteArray("application/x-www-form-urlencoded");
    post.addHeader("Authorization", "Bearer t0k");
    post.body = QByteArray("account=1&password=2");
    runTask(c->send(post));

    http::Request del;
    del.method = http::Method::Delete;
    del.path = "/auth/merit_item/8";
    runTask(c->send(del));

    http::Request bare;
    bare.method = http::Method::Post;
    bare.path = "/auth/refresh";
    bare.contentType = QByteArray("application/json");
    runTask(c->send(bare));

    ASSERT_EQ(server.requestCount(), 3);
    const auto& r0 = server.requests().at(0);
    EXPECT_EQ(r0.method, "POST");
    EXPECT_EQ(r0.target, "/api/auth/login?x=1");
    EXPECT_EQ(r0.version, "HTTP/1.1");
    EXPECT_EQ(r0.header("authorization"), "Bearer t0k");
    EXPECT_EQ(r0.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r0.body, "account=1&password=2");
    const auto& r1 = server.requests().at(1);
    EXPECT_EQ(r1.method, "DELETE");
    EXPECT_EQ(r1.target, "/api/auth/merit_item/8");
    EXPECT_FALSE(r1.hasHeader("content-type"));
    EXPECT_FALSE(r1.hasHeader("authorization"));
    EXPECT_TRUE(r1.body.isEmpty());
    const auto& r2 = server.requests().at(2);
    EXPECT_EQ(r2.header("content-type"), "application/json");
    EXPECT_TRUE(r2.body.isEmpty());
}

struct ReplyCase {
    const char* name;
    Response reply;
    int code;
    QString statusText;
    nlohmann::ordered_json body;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpClientReplies : public HttpClientTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(HttpClientReplies, StatusCodeTextAndBodyDecodedByContentType) {
    const ReplyCase& c = GetParam();
    server.enqueue(c.reply);
    auto cl = client();
    const http::Response response = runTask(cl->send(get("/x")));
    EXPECT_EQ(response.statusCode, c.code);
    EXPECT_EQ(response.statusText, c.statusText);
    EXPECT_EQ(response.body, c.body) << response.body.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Table, HttpClientReplies,
    ::testing::Values(
        ReplyCase{"JsonObject",
                  Response::json(R"({"code":200,"data":{"n":1}})"),
                  200,
                  "OK",
                  {{"code", 200}, {"data", {{"n", 1}}}}},
        ReplyCase{"JsonArray", Response::json("[1,2]"), 200, "OK", nlohmann::ordered_json::array({1, 2})},
        ReplyCase{"JsonWithCharset",
                  Response::withContentType("application/json; charset=utf-8", R"({"t":"中文"})"),
                  200,
                  "OK",
                  {{"t", "中文"}}},
        ReplyCase{"TextStaysText", Response::text(R"({"not":"decoded"})"), 200, "OK", R"({"not":"decoded"})"},
        ReplyCase{"EmptyJsonBodyIsEmptyText", Response::json(""), 200, "OK", ""},
        ReplyCase{"OtherStatusText", Response::json("{}", 200, "Whatever"), 200, "Whatever",
                  nlohmann::ordered_json::object()},
        ReplyCase{"EmptyStatusText", Response::json("{}", 200, ""), 200, "",
                  nlohmann::ordered_json::object()},
        ReplyCase{"Created", Response::json(R"({"id":3})", 201, "Created"), 201, "Created", {{"id", 3}}},
        ReplyCase{"NoContent", Response::status(204, "No Content"), 204, "No Content", ""},
        ReplyCase{
            "ChunkedBody", Response::json(R"({"k":"v"})").withChunkedEncoding(), 200, "OK", {{"k", "v"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    int code;
    const char* reason;
};

class HttpClientRefusedStatus : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(HttpClientRefusedStatus, StatusOutside2xxIsAnError) {
    server.enqueue(Response::json(R"({"code":1})", GetParam().code, GetParam().reason));
    auto c = client();
    const auto error = failure(*c, get("/auth/user?token=secret"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::Status);
    EXPECT_EQ(error.statusCode(), GetParam().code);
    // Method and path, no query.
    EXPECT_EQ(error.text().toStdString(), "GET /api/auth/user: status " + std::to_string(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Table, HttpClientRefusedStatus,
                         ::testing::Values(StatusCase{404, "Not Found"}, StatusCase{401, "Unauthorized"},
                                           StatusCase{500, "Internal Server Error"},
                                           StatusCase{304, "Not Modified"}, StatusCase{199, "Odd"}),
                         [](const auto& info) { return std::to_string(info.param.code); });

TEST_F(HttpClientTest, InvalidJsonIsADecodeErrorThatQuotesNothing) {
    server.enqueue(Response::json(R"({"password":"hunter2")"));
    auto c = client();
    const auto error = failure(*c, get("/auth/user"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::Decode);
    EXPECT_EQ(error.text().indexOf("hunter2"), -1);
}

TEST_F(HttpClientTest, BodyLimitStopsOversizedReplies) {
    const QByteArray atLimit(1000, 'x');
    const QByteArray over(1001, 'x');
    server.route("GET", "/api/at-limit", [&](const auto&) { return Response::text(atLimit); });
    server.route("GET", "/api/announced", [&](const auto&) { return Response::text(over); });
    // No length announced: the body is counted as it arrives.
    server.route("GET", "/api/chunked", [&](const auto&) {
        Response r = Response::text(QByteArray(64 * 1024, 'y'));
        r.withChunkedEncoding().withChunks(4096, 1ms);
        return r;
    });
    http::Options options;
    options.baseUrl = server.baseUrl() + "/api";
    options.maxBodyBytes = 1000;
    auto c = http::makeQtHttpClient(options, &manager);

    EXPECT_EQ(runTask(c->send(get("/at-limit"))).body.get<std::string>().size(), 1000u);
    for (const char* path : {"/announced", "/chunked"}) {
        const auto error = failure(*c, get(path));
        EXPECT_EQ(error.kind(), http::HttpError::Kind::TooLarge) << path << ": " << error.what();
    }
}

TEST_F(HttpClientTest, ConnectionProblemsAreErrors) {
    // Qt tries a dropped request again once; every try is dropped.
    server.route("GET", "/api/a", [](const auto&) { return Response::dropBeforeReply(); });
    server.route("GET", "/api/b", [](const auto&) {
        return Response::dropMidBody(R"({"code":200,"data":"0123456789"})", "application/json");
    });
    auto c = client();
    EXPECT_EQ(failure(*c, get("/a")).kind(), http::HttpError::Kind::Connection);
    const auto cut = failure(*c, get("/b"));
    EXPECT_EQ(cut.kind(), http::HttpError::Kind::Connection) << cut.what();

    const QString refusedBase = server.baseUrl();
    server.close();
    http::Options options;
    options.baseUrl = refusedBase;
    auto closed = http::makeQtHttpClient(options, &manager);
    const auto refused = failure(*closed, get("/c"));
    EXPECT_EQ(refused.kind(), http::HttpError::Kind::Connection);
    EXPECT_EQ(refused.text().toStdString(), "GET /c: connection failed (connection refused)");
}

TEST_F(HttpClientTest, AddressThatIsNotHttpIsRefusedBeforeSending) {
    http::Options options;  // no base URL at all: a refused setting leaves it empty
    auto c = http::makeQtHttpClient(options, &manager);
    EXPECT_EQ(failure(*c, get("/auth/user")).kind(), http::HttpError::Kind::BadAddress);
    EXPECT_EQ(failure(*c, get("https:")).kind(), http::HttpError::Kind::BadAddress);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTest, ReceiveTimeOutIsTheLongestWaitForTheNextBytes) {
    // 10 pieces, 150 ms apart: 1.35 s in all, but never more than 150 ms of silence.
    server.enqueue(
        Response::json(R"({"data":"0123456789012345678901234567890123456789"})").withChunks(5, 150ms));
    auto c = client(2000ms, 500ms);
    const auto response = runTask(c->send(get("/slow-but-steady")));
    EXPECT_EQ(response.body["data"], "0123456789012345678901234567890123456789");
}

TEST_F(HttpClientTest, SilenceLongerThanTheReceiveTimeOutFails) {
    server.enqueue(Response::json("{}").withHeaderDelay(1500ms));
    server.enqueue(Response::json(R"({"data":"0123456789"})").withChunks(4, 900ms));
    auto c = client(2000ms, 400ms);
    QElapsedTimer clock;
    clock.start();
    const auto beforeHeaders = failure(*c, get("/silent"));
    EXPECT_EQ(beforeHeaders.kind(), http::HttpError::Kind::ReceiveTimeout);
    EXPECT_EQ(beforeHeaders.text().toStdString(), "GET /api/silent: receive time-out (400 ms)");
    EXPECT_LT(clock.elapsed(), 1400);
    EXPECT_EQ(failure(*c, get("/stalls-mid-body")).kind(), http::HttpError::Kind::ReceiveTimeout);
}

TEST_F(HttpClientTest, NoHandshakeWithinTheConnectTimeOutFails) {
    // Accepts the TCP connection but never answers the TLS handshake.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    http::Options options;
    options.baseUrl = QStringLiteral("https://127.0.0.1:%1").arg(mute.serverPort());
    options.connectTimeout = 400ms;
    options.receiveTimeout = 5000ms;
    auto c = http::makeQtHttpClient(options, &manager);
    QElapsedTimer clock;
    clock.start();
    const auto error = failure(*c, get("/auth/user"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::ConnectTimeout);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(HttpClientTest, RedirectWithinTheOriginIsFollowedWithItsHeaders) {
    // Answered by path: a request the network stack sends again on a busy machine still gets the
    // same answer.
    const QByteArray moved = server.url("/api/moved").toEncoded();
    server.route("GET", "/api/auth/user", [moved](const auto&) {
        return Response::status(302, "Found").withHeader("Location", moved);
    });
    server.route("GET", "/api/moved", [](const auto&) { return Response::json(R"({"here":1})"); });
    auto c = client();
    http::Request request = get("/auth/user");
    request.addHeader("Authorization", "Bearer t0k");
    const auto response = runTask(c->send(request));
    EXPECT_EQ(response.body["here"], 1);
    const auto requests = server.requests();
    const auto followed = std::find_if(requests.begin(), requests.end(),
                                       [](const auto& r) { return r.target == "/api/moved"; });
    ASSERT_NE(followed, requests.end());
    EXPECT_EQ(followed->header("authorization"), "Bearer t0k");
}

TEST_F(HttpClientTest, RedirectToAnotherOriginIsRefusedAndTheTokenStaysHome) {
    Server elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.setHandler([](const auto&) { return Response::json("{}"); });
    server.enqueue(
        Response::status(302, "Found").withHeader("Location", elsewhere.url("/steal").toEncoded()));
    server.enqueue(Response::status(307, "Temporary Redirect")
                       .withHeader("Location", elsewhere.url("/steal").toEncoded()));
    auto c = client();
    for (int i = 0; i < 2; ++i) {
        http::Request request = get("/auth/user");
        request.addHeader("Authorization", "Bearer t0k");
        EXPECT_EQ(failure(*c, request).kind(), http::HttpError::Kind::Redirect);
    }
    // Give a stray follow-up a moment to arrive.
    testing_support::waitUntil([&] { return elsewhere.requestCount() > 0; }, 300ms);
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

TEST_F(HttpClientTest, RedirectToPlainHttpOnAnotherPortIsRefused) {
    Server other;
    ASSERT_TRUE(other.listen());
    server.enqueue(
        Response::status(301, "Moved Permanently").withHeader("Location", other.url("/x").toEncoded()));
    auto c = client();
    EXPECT_EQ(failure(*c, get("/auth/user")).kind(), http::HttpError::Kind::Redirect);
    EXPECT_EQ(other.requestCount(), 0);
}

// TLS: the server presents a certificate of the test CA.
class HttpClientTls : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(loopback_http::TestCa::shared().serverIdentity()));
        server.setHandler([](const auto&) { return Response::json(R"({"code":200})"); });
    }
    http::Options options(bool trustTestCa) {
        http::Options o;
        o.baseUrl = server.baseUrl();
        if (trustTestCa) o.extraCaCertificates = {loopback_http::TestCa::shared().caCertificate()};
        return o;
    }
    Server server;
};

TEST_F(HttpClientTls, UntrustedCertificateIsAFailure) {
    QNetworkAccessManager manager;
    auto c = http::makeQtHttpClient(options(false), &manager);
    http::Request request;
    request.path = "/auth/user";
    request.addHeader("Authorization", "Bearer t0k");
    try {
        runTask(c->send(request));
        ADD_FAILURE() << "an untrusted server was accepted";
    } catch (const http::HttpError& e) {
        EXPECT_EQ(e.kind(), http::HttpError::Kind::Tls) << e.what();
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpClientTls, TrustedCertificateIsAcceptedOverHttp11) {
    QNetworkAccessManager manager;  // its own: connections of another trust setting are not reused
    auto c = http::makeQtHttpClient(options(true), &manager);
    http::Request request;
    request.path = "/auth/user";
    const auto response = runTask(c->send(request));
    EXPECT_EQ(response.statusText, "OK");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(server.requests().at(0).tls);
    EXPECT_EQ(server.requests().at(0).version, "HTTP/1.1");
}

TEST(HttpClientFactory, TestsCanReplaceHowClientsAreMade) {
    std::vector<http::Options> made;
    http::setClientFactory([&](http::Options o) {
        made.push_back(o);
        return http::makeQtHttpClient(std::move(o));
    });
    http::Options options;
    options.baseUrl = "https://x.example";
    options.connectTimeout = 123ms;
    auto c = http::makeClient(options);
    http::setClientFactory({});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].baseUrl, "https://x.example");
    EXPECT_EQ(made[0].connectTimeout, 123ms);
    EXPECT_EQ(c->options().baseUrl, "https://x.example");
}

}  // namespace
