// The HTTP client on the wire: what it sends, how it reads replies, and how it fails.
#include "platform/http/http_client.h"
#include "platform/http/extra_trust.h"

#include "failure_of.h"
#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"
#include "run_task.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace platform::http {
// GoogleTest finds this overload by argument-dependent lookup, so it has to sit in the namespace
// of HttpError. With it, a failed comparison of two kinds prints their names instead of raw
// values.
void PrintTo(HttpError::Kind kind, std::ostream* os) {
    *os << kindName(kind).toStdString();
}
}  // namespace platform::http

namespace http = platform::http;
using loopback_http::Response;
using loopback_http::Server;
using http_test::failure;
using testing_support::runTask;
using namespace std::chrono_literals;

namespace {

// Each test has its own clients: no connection (and no trust decision) is shared between tests.
class HttpClientTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so each one listens afresh with empty
    // counters. A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(server.listen()); }

    // The base URL ends in "/api", so a request for "/x" reaches the server as "/api/x", and error
    // texts show that longer path too. Call it only once the server listens, because the port is
    // part of the base URL.
    std::unique_ptr<http::HttpClient> client(std::chrono::milliseconds connect = 2000ms,
                                             std::chrono::milliseconds receive = 2000ms,
                                             std::chrono::milliseconds keepAlive = 1000ms) {
        http::Options options;
        options.baseUrl = server.baseUrl() + "/api";
        options.connectTimeout = connect;
        options.receiveTimeout = receive;
        options.keepAlive = keepAlive;
        return http::makeQtHttpClient(options);
    }

    // The method is left at its default, which is GET. Tests that need another method change it on
    // the returned request.
    static http::Request get(QString path) {
        http::Request request;
        request.path = std::move(path);
        return request;
    }

    // Clients are locals of the test bodies, so they are destroyed before this member and never
    // outlive the server they talk to.
    Server server;
};

TEST_F(HttpClientTest, SendsMethodTargetHeadersAndBodyOverHttp11) {
    // The reply is queued three times, one for each send below.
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

    // A content type is set but no body: the header must still go out, and the body must arrive
    // empty rather than be made up.
    http::Request bare;
    bare.method = http::Method::Post;
    bare.path = "/auth/refresh";
    bare.contentType = QByteArray("application/json");
    runTask(c->send(bare));

    // This has to be a fatal check, since the at() calls below would index past the end if a
    // request were missing.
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
    // Neither header was set on this request, so neither may appear. This also shows that the
    // Authorization of the first request does not stick to the client.
    EXPECT_FALSE(r1.hasHeader("content-type"));
    EXPECT_FALSE(r1.hasHeader("authorization"));
    EXPECT_TRUE(r1.body.isEmpty());
    const auto& r2 = server.requests().at(2);
    EXPECT_EQ(r2.header("content-type"), "application/json");
    EXPECT_TRUE(r2.body.isEmpty());
}

// The reply is what the server serves; code, statusText and body are what the client must make of
// it. The body is compared as a JSON value, so undecoded text is expected as a JSON string.
struct ClientReplyCase {
    const char* name;
    Response reply;
    int code;
    QString statusText;
    nlohmann::ordered_json body;
};

// GoogleTest prints the parameter of a failing case. Without this overload it would have no
// readable form for the struct and would fall back on dumping its bytes.
void PrintTo(const ClientReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class HttpClientReplies : public HttpClientTest, public ::testing::WithParamInterface<ClientReplyCase> {};

// The comparison is between JSON values, so an object and the text of that same object differ. The
// dump is printed on failure to show which of the two came back.
TEST_P(HttpClientReplies, StatusCodeTextAndBodyDecodedByContentType) {
    const ClientReplyCase& c = GetParam();
    server.enqueue(c.reply);
    auto cl = client();
    const http::Response response = runTask(cl->send(get("/x")));
    EXPECT_EQ(response.statusCode, c.code);
    EXPECT_EQ(response.statusText, c.statusText);
    EXPECT_EQ(response.body, c.body) << response.body.dump();
}

// Content type decides the decoding: the same kind of braces become an object under JSON and stay
// a string under text. An empty JSON body gives empty text, not a decode error. In the expected
// values a braced list of pairs that start with a string becomes an object, while array({1, 2}) is
// spelt out to get an array. The names end up in the test names, so they must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpClientReplies,
    ::testing::Values(
        ClientReplyCase{"JsonObject",
                  Response::json(R"({"code":200,"data":{"n":1}})"),
                  200,
                  "OK",
                  {{"code", 200}, {"data", {{"n", 1}}}}},
        ClientReplyCase{"JsonArray", Response::json("[1,2]"), 200, "OK", nlohmann::ordered_json::array({1, 2})},
        ClientReplyCase{"JsonWithCharset",
                  Response::withContentType("application/json; charset=utf-8", R"({"t":"中文"})"),
                  200,
                  "OK",
                  {{"t", "中文"}}},
        ClientReplyCase{"TextStaysText", Response::text(R"({"not":"decoded"})"), 200, "OK", R"({"not":"decoded"})"},
        ClientReplyCase{"EmptyJsonBodyIsEmptyText", Response::json(""), 200, "OK", ""},
        ClientReplyCase{"OtherStatusText", Response::json("{}", 200, "Whatever"), 200, "Whatever",
                  nlohmann::ordered_json::object()},
        ClientReplyCase{"EmptyStatusText", Response::json("{}", 200, ""), 200, "",
                  nlohmann::ordered_json::object()},
        ClientReplyCase{"Created", Response::json(R"({"id":3})", 201, "Created"), 201, "Created", {{"id", 3}}},
        ClientReplyCase{"NoContent", Response::status(204, "No Content"), 204, "No Content", ""},
        ClientReplyCase{
            "ChunkedBody", Response::json(R"({"k":"v"})").withChunkedEncoding(), 200, "OK", {{"k", "v"}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    int code;
    const char* reason;
};

class HttpClientRefusedStatus : public HttpClientTest, public ::testing::WithParamInterface<StatusCase> {};

// The URL carries a token in its query so that the exact comparison of the error text also proves
// that the query is left out. Otherwise such a value would end up wherever the error is logged.
TEST_P(HttpClientRefusedStatus, StatusOutside2xxIsAnError) {
    server.enqueue(Response::json(R"({"code":1})", GetParam().code, GetParam().reason));
    auto c = client();
    const auto error = failure(*c, get("/auth/user?token=secret"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::Status);
    EXPECT_EQ(error.statusCode(), GetParam().code);
    // Method and path, no query.
    EXPECT_EQ(error.text().toStdString(), "GET /api/auth/user: status " + std::to_string(GetParam().code));
}

// 199 lies just below the accepted range. 304 is in the redirect class but names no Location, so
// it has to come out as a status error and not as a redirect.
INSTANTIATE_TEST_SUITE_P(Table, HttpClientRefusedStatus,
                         ::testing::Values(StatusCase{404, "Not Found"}, StatusCase{401, "Unauthorized"},
                                           StatusCase{500, "Internal Server Error"},
                                           StatusCase{304, "Not Modified"}, StatusCase{199, "Odd"}),
                         [](const auto& info) { return std::to_string(info.param.code); });

// The closing brace is missing, so the body cannot be parsed although its status is 200. Parsers
// like to quote the text near the fault, which here would put a password into the error.
TEST_F(HttpClientTest, InvalidJsonIsADecodeErrorThatQuotesNothing) {
    server.enqueue(Response::json(R"({"password":"hunter2")"));
    auto c = client();
    const auto error = failure(*c, get("/auth/user"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::Decode);
    EXPECT_EQ(error.text().indexOf("hunter2"), -1);
}

// A site says why it refused in a JSON body: the error keeps it for the caller, never in its text.
TEST_F(HttpClientTest, ARefusalKeepsItsJsonBodyOutOfItsText) {
    // A null body in the table means that the error keeps nothing. That is the case for a reply of
    // type text even if it would parse as JSON, and for JSON that is cut off. The broken JSON must
    // still be reported as the 404 it came with and not as a decode error.
    struct Case {
        Response reply;
        nlohmann::ordered_json body;
    } cases[] = {
        {Response::json(R"({"code":"rest_post_invalid_page_number","message":"hunter2"})", 400,
                        "Bad Request"),
         {{"code", "rest_post_invalid_page_number"}, {"message", "hunter2"}}},
        {Response::text(R"({"code":"x"})", 400, "Bad Request"), nullptr},
        {Response::json(R"({"code":)", 404, "Not Found"), nullptr},
    };
    for (auto& c : cases) {
        server.enqueue(c.reply);
        // The local variable hides the fixture's method of the same name, even inside its own
        // initialiser, so the call needs this->.
        auto client = this->client();
        const auto error = failure(*client, get("/posts"));
        EXPECT_EQ(error.kind(), http::HttpError::Kind::Status);
        EXPECT_EQ(error.replyBody(), c.body) << c.reply.body.constData();
        EXPECT_EQ(error.text().indexOf("hunter2"), -1);
    }
}

// The three replies go through one client in the order they are queued, so the last request also
// shows that a refused body does not spoil the client for the next exchange.
TEST_F(HttpClientTest, JsonNestedTooDeepIsADecodeError) {
    // 200 KB nested 100 000 deep, and a key after a value 60 000 deep.
    const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
    // When "b" is read, the brackets have closed again and the depth is back to one. The reply
    // must still be refused, so it does not help that the nesting has ended by then.
    const QByteArray keyAfterDeep =
        R"({"a":)" + QByteArray(60'000, '[') + QByteArray(60'000, ']') + R"(,"b":1})";
    // 256 levels are still accepted, and this reply has to come back as an array. A lower limit in
    // the client would break this line, while the two bodies above are far beyond it.
    const QByteArray atTheLimit = QByteArray(256, '[') + QByteArray(256, ']');
    server.enqueue(Response::json(deep));
    server.enqueue(Response::json(keyAfterDeep));
    server.enqueue(Response::json(atTheLimit));
    auto c = client();
    EXPECT_EQ(failure(*c, get("/deep")).kind(), http::HttpError::Kind::Decode);
    EXPECT_EQ(failure(*c, get("/key-after-deep")).kind(), http::HttpError::Kind::Decode);
    EXPECT_TRUE(runTask(c->send(get("/at-the-limit"))).body.is_array());
}

// Without a limit of its own a client still holds no more than the default: a body announced
// longer is not read on.
TEST_F(HttpClientTest, ABodyOverTheDefaultLimitFails) {
    // The reply announces one byte more than the default limit but sends only 1009 bytes of
    // unfinished JSON and closes. TooLarge can therefore come only from the announced length:
    // judged by what arrived, it would be a cut connection or a decode error.
    const QByteArray announced = QByteArray::number(http::kDefaultMaxBodyBytes + 1);
    Response huge = Response::json(R"({"data":")" + QByteArray(1000, 'x'));
    huge.withHeader("Content-Length", announced);
    server.enqueue(huge.withClose());
    auto c = client();
    EXPECT_EQ(failure(*c, get("/huge")).kind(), http::HttpError::Kind::TooLarge);
}

// The limit itself is allowed: 1000 bytes pass and 1001 fail. The handlers capture the bodies by
// reference, which holds because the requests are made while this test body is still running.
TEST_F(HttpClientTest, BodyLimitStopsOversizedReplies) {
    const QByteArray atLimit(1000, 'x');
    const QByteArray over(1001, 'x');
    server.route("GET", "/api/at-limit", [&](const auto&) { return Response::text(atLimit); });
    server.route("GET", "/api/announced", [&](const auto&) { return Response::text(over); });
    // No length announced: the body is counted as it arrives.
    server.route("GET", "/api/chunked", [&](const auto&) {
        // 65536 bytes in pieces of 4096 make 16 pieces, and the first one is already past the
        // limit of 1000.
        Response r = Response::text(QByteArray(64 * 1024, 'y'));
        r.withChunkedEncoding().withChunks(4096, 1ms);
        return r;
    });
    http::Options options;
    options.baseUrl = server.baseUrl() + "/api";
    options.maxBodyBytes = 1000;
    auto c = http::makeQtHttpClient(options);

    EXPECT_EQ(runTask(c->send(get("/at-limit"))).body.get<std::string>().size(), 1000u);
    for (const char* path : {"/announced", "/chunked"}) {
        const auto error = failure(*c, get(path));
        EXPECT_EQ(error.kind(), http::HttpError::Kind::TooLarge) << path << ": " << error.what();
    }
}

// The two replies are used up in order: the first request gets no byte back, the second gets part
// of a body. The cut body is of type JSON, yet it must be reported as a connection problem and not
// as JSON that fails to parse.
TEST_F(HttpClientTest, ConnectionProblemsAreErrors) {
    server.enqueue(Response::dropBeforeReply());
    server.enqueue(Response::dropMidBody(R"({"code":200,"data":"0123456789"})", "application/json"));
    auto c = client();
    EXPECT_EQ(failure(*c, get("/a")).text().toStdString(),
              "GET /api/a: connection failed (closed by the server)");
    const auto cut = failure(*c, get("/b"));
    EXPECT_EQ(cut.kind(), http::HttpError::Kind::Connection) << cut.what();
    EXPECT_EQ(server.requestCount(), 2);

    // The address is read before the server closes, because afterwards nothing listens on that
    // port and the system refuses the connection. This base has no "/api", so the error text says
    // "GET /c".
    const QString refusedBase = server.baseUrl();
    server.close();
    http::Options options;
    options.baseUrl = refusedBase;
    auto closed = http::makeQtHttpClient(options);
    const auto refused = failure(*closed, get("/c"));
    EXPECT_EQ(refused.kind(), http::HttpError::Kind::Connection);
    EXPECT_EQ(refused.text().toStdString(), "GET /c: connection failed (connection refused)");
}

// The kinds of request the college service gets.
struct KindCase {
    // An empty contentType means that no such header is set, and an empty body means that no body
    // is given, which is not the same as a body of no bytes.
    const char* name;
    http::Method method;
    std::optional<QByteArray> contentType;
    std::optional<QByteArray> body;
};

void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows mix methods with and without a type and a body, because an HTTP library may treat these
// combinations differently when it frames, times or repeats a request.
const KindCase kKinds[] = {
    {"GetWithToken", http::Method::Get, QByteArray("application/x-www-form-urlencoded"), std::nullopt},
    {"GetWithoutType", http::Method::Get, std::nullopt, std::nullopt},
    {"FormPost", http::Method::Post, QByteArray("application/x-www-form-urlencoded"), QByteArray("a=1&b=2")},
    {"PostWithoutBody", http::Method::Post, QByteArray("application/json"), std::nullopt},
    {"Delete", http::Method::Delete, QByteArray("application/x-www-form-urlencoded"), std::nullopt},
};

http::Request requestOf(const KindCase& c, QString path) {
    http::Request request;
    request.method = c.method;
    request.path = std::move(path);
    request.contentType = c.contentType;
    request.body = c.body;
    return request;
}

class EveryRequestKind : public HttpClientTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    // Counts what the server recorded for exactly this target, so the warm-up request on the same
    // server is left out.
    int sentTo(const QByteArray& target) const {
        const auto& requests = server.requests();
        return int(std::count_if(requests.begin(), requests.end(),
                                 [&](const auto& r) { return r.target == target; }));
    }
};

// HTTP clients commonly repeat a request by themselves when a kept connection turns out to be
// closed. For a request that changes something, that could do it twice, so the caller must get the
// error instead. Both a new and a kept connection are tried, since the repeat belongs to the
// second case.
TEST_P(EveryRequestKind, ADroppedConnectionFailsTheRequestWhichGoesOutOnce) {
    for (const bool reused : {false, true}) {
        SCOPED_TRACE(reused ? "on a kept connection" : "on a new connection");
        // Both rounds share one server, so what the first round recorded and left in the queue has
        // to go before the counts below mean anything.
        server.clearRequests();
        server.clearQueue();
        auto c = client();
        // The warm-up leaves an open connection behind for the next request to use.
        if (reused) {
            server.enqueue(Response::json("{}"));
            runTask(c->send(get("/warm")));
        }
        server.enqueue(Response::dropBeforeReply());
        server.enqueue(Response::json(R"({"copy":true})"));  // what a second copy would get
        const auto error = failure(*c, requestOf(GetParam(), "/auth/once"));
        EXPECT_EQ(error.kind(), http::HttpError::Kind::Connection) << error.what();
        // A copy sent again would come within a few milliseconds.
        testing_support::waitUntil([&] { return server.queued() == 0; }, 300ms);
        // One reply left means that nobody came for the copy. A repeated request would have
        // emptied the queue and raised the count below to 2.
        EXPECT_EQ(server.queued(), 1u);
        EXPECT_EQ(sentTo("/api/auth/once"), 1);
        // Proves that the round tested what it claims: the warm-up and the dropped request came
        // over the same connection.
        if (reused) EXPECT_EQ(server.requests().last().connection, server.requests().first().connection);
    }
}

// The headers come after 5000 ms and the limit is 300 ms, so an end before 2000 ms can only be the
// client giving up. The connect limit of 3000 ms is kept well apart from it.
TEST_P(EveryRequestKind, TheReceiveTimeOutHoldsWithOrWithoutABody) {
    server.enqueue(Response::json("{}").withHeaderDelay(5000ms));
    auto c = client(3000ms, 300ms);
    QElapsedTimer clock;
    clock.start();
    const auto error = failure(*c, requestOf(GetParam(), "/auth/slow"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::ReceiveTimeout) << error.what();
    EXPECT_LT(clock.elapsed(), 2000);
}

// The set of names is compared as a whole, so a header that the library adds unasked, such as a
// user agent or a language, fails the test just as a missing one does.
TEST_P(EveryRequestKind, SendsItsOwnHeadersAndTheFramingOnly) {
    server.enqueue(Response::json("{}"));
    auto c = client();
    http::Request request = requestOf(GetParam(), "/auth/headers");
    request.addHeader("Authorization", "Bearer t0k");
    runTask(c->send(request));
    ASSERT_EQ(server.requestCount(), 1);
    const auto& r = server.requests().at(0);

    // The codings it can read (compressed replies) go with every request.
    std::set<std::string> expected = {"host", "authorization", "accept-encoding"};
    if (GetParam().contentType) expected.insert("content-type");
    // A POST carries a length even when it has no body; it is then "0". The other methods announce
    // one only if they have a body.
    if (GetParam().body || GetParam().method == http::Method::Post) expected.insert("content-length");
    std::set<std::string> names;
    for (const auto& [name, value] : r.headers) names.insert(name.toLower().toStdString());
    EXPECT_EQ(names, expected);
    // The set above hides repeated headers. Comparing the full list of values shows that the
    // header was sent once.
    EXPECT_EQ(r.headerValues("host"),
              QList<QByteArray>{QByteArray("127.0.0.1:") + QByteArray::number(server.port())});
    EXPECT_EQ(r.headerValues("accept-encoding"), QList<QByteArray>{"gzip, deflate"});
    if (expected.count("content-length"))
        EXPECT_EQ(r.header("content-length"), QByteArray::number(GetParam().body.value_or("").size()));
    EXPECT_EQ(r.body, GetParam().body.value_or(""));
}

INSTANTIATE_TEST_SUITE_P(Table, EveryRequestKind, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler answers whatever finds no queued reply, so only the two special replies have to be
// queued. The connection count is a running total: the five kinds and "/closing" share the first,
// "/after-close" and "/closed-quietly" the second, and the last request takes the third. That
// makes 5 + 4 = 9 requests.
TEST_F(HttpClientTest, KeepAliveCarriesRequestsInARowOnOneConnection) {
    server.setHandler([](const auto&) { return Response::json("{}"); });
    auto c = client();
    for (const KindCase& kind : kKinds) runTask(c->send(requestOf(kind, "/auth/row")));
    EXPECT_EQ(server.connectionCount(), 1);

    // A reply that closes its connection, and a server that closes one without saying so: the
    // next request takes a new connection and succeeds.
    server.enqueue(Response::json("{}").withClose());
    runTask(c->send(get("/closing")));
    runTask(c->send(get("/after-close")));
    EXPECT_EQ(server.connectionCount(), 2);
    // The header promises to keep the connection while the server closes it, so the client can
    // learn of it only from the socket.
    server.enqueue(Response::json("{}").withHeader("Connection", "keep-alive").withClose());
    runTask(c->send(get("/closed-quietly")));
    // Wait for the close to happen before sending again. A request sent in between could go out on
    // the dying connection and fail, as requests are not repeated.
    ASSERT_TRUE(testing_support::waitUntil([&] { return server.openConnections() == 0; }));
    runTask(c->send(get("/after-quiet-close")));
    EXPECT_EQ(server.connectionCount(), 3);
    EXPECT_EQ(server.requestCount(), int(std::size(kKinds)) + 4);
}

// The first two requests follow each other at once and share a connection. After the idle time it
// is closed, so the third needs a second one.
TEST_F(HttpClientTest, AnIdleConnectionIsKeptOnlyForItsTime) {
    server.setHandler([](const auto&) { return Response::json("{}"); });
    auto kept = client(2000ms, 2000ms, 250ms);
    runTask(kept->send(get("/a")));
    runTask(kept->send(get("/b")));
    EXPECT_EQ(server.connectionCount(), 1);
    QElapsedTimer idle;
    idle.start();
    testing_support::waitUntil([&] { return server.openConnections() == 0; });
    // The clock starts only after the reply has been read, a little later than the connection fell
    // idle, so the bound is 200 ms and not the full 250.
    EXPECT_GE(idle.elapsed(), 200) << "closed before its time";
    runTask(kept->send(get("/c")));
    EXPECT_EQ(server.connectionCount(), 2);

    // With a keep-alive of zero nothing is reused: two requests add two connections to the total
    // of 2, which gives 4.
    auto single = client(2000ms, 2000ms, 0ms);
    runTask(single->send(get("/d")));
    runTask(single->send(get("/e")));
    EXPECT_EQ(server.connectionCount(), 4);
}

// The first path holds an encoded slash, which must not turn into a real one; the second holds a
// space and characters that need encoding. The error has to name what the server saw, so it can be
// matched with a server's log.
TEST_F(HttpClientTest, AnErrorNamesThePathAsItWasSent) {
    server.setHandler([](const auto&) { return Response::status(404, "Not Found"); });
    auto c = client();
    for (const QString path :
         {QStringLiteral("/auth/electivecourse/501%2Fx"), QStringLiteral("/auth/课程 表")}) {
        http::Request request = get(path);
        request.method = http::Method::Delete;
        const auto error = failure(*c, request);
        EXPECT_EQ(error.text().toStdString(),
                  "DELETE " + server.lastRequest().path().toStdString() + ": status 404");
    }
    // The loop only compares the error with the server's view, which would also agree if both had
    // lost the encoding. This pins the sent form itself.
    EXPECT_EQ(server.requests().at(0).path(), "/api/auth/electivecourse/501%2Fx");
}

// Coarse timers may end up to 5 % early so that wake-ups coincide, rounding towards whole seconds
// of the monotonic clock: a 1000 ms coarse timer started just after a whole second ends on it.
void startJustAfterAWholeSecond() {
    using namespace std::chrono;
    // Started at 12.3 s, this sleeps until 13.02 s. A coarse timer of 1000 ms would then be due at
    // 14.02 s and could be pulled to 14.00 s, 20 ms short, which is the case the caller wants to
    // provoke.
    const auto now = steady_clock::now().time_since_epoch();
    std::this_thread::sleep_until(steady_clock::time_point(ceil<seconds>(now) + 20ms));
}

// The parameter is the error kind to expect, and it also selects the set-up that leads to it.
class HttpClientTimeOutLimits : public HttpClientTest,
                                public ::testing::WithParamInterface<http::HttpError::Kind> {};

TEST_P(HttpClientTimeOutLimits, ATimeOutNeverEndsBeforeItsLimit) {
    // Accepts connections and says nothing, not even its part of a TLS handshake.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    // For the connect case an https address on the mute server leaves the handshake unfinished.
    // For the receive case the ordinary server holds its headers back for 3000 ms. The limit that
    // is not under test is 5000 ms, so it cannot be the one that fires.
    const bool connecting = GetParam() == http::HttpError::Kind::ConnectTimeout;
    http::Options options;
    options.baseUrl =
        connecting ? QStringLiteral("https://127.0.0.1:%1").arg(mute.serverPort()) : server.baseUrl();
    options.connectTimeout = connecting ? 1000ms : 5000ms;
    options.receiveTimeout = connecting ? 5000ms : 1000ms;
    server.enqueue(Response::json("{}").withHeaderDelay(3000ms));
    auto c = http::makeQtHttpClient(options);
    startJustAfterAWholeSecond();
    QElapsedTimer clock;
    clock.start();
    const auto error = failure(*c, get("/auth/user"));
    EXPECT_EQ(error.kind(), GetParam()) << error.what();
    // No tolerance here: even 999 ms is a failure. The upper bound stays below the 3000 ms after
    // which the delayed reply would arrive.
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_LT(clock.elapsed(), 2500);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HttpClientTimeOutLimits,
    ::testing::Values(http::HttpError::Kind::ConnectTimeout, http::HttpError::Kind::ReceiveTimeout),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, while the names of the kinds
        // contain spaces and hyphens.
        return http::kindName(info.param).replace(' ', '_').replace('-', '_').toStdString();
    });

// Without a base the path stands alone: the first has no scheme, and the second has a scheme but
// no host. Both must fail as a bad address and not as a failed connection.
TEST_F(HttpClientTest, AddressThatIsNotHttpIsRefusedBeforeSending) {
    http::Options options;  // no base URL at all: a refused setting leaves it empty
    auto c = http::makeQtHttpClient(options);
    EXPECT_EQ(failure(*c, get("/auth/user")).kind(), http::HttpError::Kind::BadAddress);
    EXPECT_EQ(failure(*c, get("https:")).kind(), http::HttpError::Kind::BadAddress);
    EXPECT_EQ(server.requestCount(), 0);
}

// The first reply is silent for 1500 ms before its headers. The second sends 21 bytes in pieces of
// 4 with 900 ms between them, so it stalls after the headers have come. Both gaps exceed the limit
// of 400 ms, and the limit has to hold in either phase.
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

// The TLS handshake counts towards the connect limit, even though the TCP connection itself
// succeeds. The receive limit of 5000 ms lies beyond the upper bound, so it cannot explain the
// end; the lower bound leaves room for a timer that fires slightly early.
TEST_F(HttpClientTest, NoHandshakeWithinTheConnectTimeOutFails) {
    // Accepts the TCP connection but never answers the TLS handshake.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost));
    http::Options options;
    options.baseUrl = QStringLiteral("https://127.0.0.1:%1").arg(mute.serverPort());
    options.connectTimeout = 400ms;
    options.receiveTimeout = 5000ms;
    auto c = http::makeQtHttpClient(options);
    QElapsedTimer clock;
    clock.start();
    const auto error = failure(*c, get("/auth/user"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::ConnectTimeout);
    EXPECT_GE(clock.elapsed(), 350);
    EXPECT_LT(clock.elapsed(), 3000);
}

// Scheme, host and port stay the same here, so the caller gets the final reply and never sees the
// 302. The new location has to receive the Authorization header too, or a signed-in request would
// arrive there without its token.
TEST_F(HttpClientTest, RedirectWithinTheOriginIsFollowedWithItsHeaders) {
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
    // Has to be fatal, as the iterator is dereferenced next.
    ASSERT_NE(followed, requests.end());
    EXPECT_EQ(followed->header("authorization"), "Bearer t0k");
}

// The second server differs only in its port, which is enough to make it another origin. Both 302
// and 307 are tried because they differ in whether the method must be kept, and neither may lead
// the client away with the token.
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
    // The handler answers every request, so a client that wrongly accepted the certificate would
    // get a proper reply and the test would notice, instead of running into a time-out.
    void SetUp() override {
        ASSERT_TRUE(server.listen(loopback_http::TestCa::shared().serverIdentity()));
        server.setHandler([](const auto&) { return Response::json(R"({"code":200})"); });
    }
    // Without the flag the list of extra certificates stays as it is by default, and the test CA
    // is unknown to the client. The base has no "/api" in this fixture.
    http::Options options(bool trustTestCa) {
        http::Options o;
        o.baseUrl = server.baseUrl();
        if (trustTestCa) o.extraCaCertificates = {loopback_http::TestCa::shared().caCertificate()};
        return o;
    }
    Server server;
};

// The certificate has to be judged before anything is sent. The count of zero shows that the
// request, and the token in it, never reached the server.
TEST_F(HttpClientTls, UntrustedCertificateIsAFailure) {
    auto c = http::makeQtHttpClient(options(false));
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
    auto c = http::makeQtHttpClient(options(true));
    http::Request request;
    request.path = "/auth/user";
    const auto response = runTask(c->send(request));
    EXPECT_EQ(response.statusText, "OK");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(server.requests().at(0).tls);
    EXPECT_EQ(server.requests().at(0).version, "HTTP/1.1");
}

// The order matters: the trusting client goes first so that an open, verified connection exists
// that could be shared by mistake. The total of 2 counts its two requests only.
TEST_F(HttpClientTls, TrustIsPerClient) {
    auto trusting = http::makeQtHttpClient(options(true));
    auto untrusting = http::makeQtHttpClient(options(false));
    http::Request request;
    request.path = "/auth/user";
    // The trusting client opens (and keeps) a verified connection first; the other one must not
    // get a reply over it.
    EXPECT_EQ(runTask(trusting->send(request)).statusText, "OK");
    try {
        runTask(untrusting->send(request));
        ADD_FAILURE() << "a client without the CA was answered by the server it does not trust";
    } catch (const http::HttpError& e) {
        EXPECT_EQ(e.kind(), http::HttpError::Kind::Tls) << e.what();
    }
    EXPECT_EQ(runTask(trusting->send(request)).statusText, "OK");
    EXPECT_EQ(server.requestCount(), 2);
}

// The reply is held back for 200 ms, so the exchange is still running when the client is
// destroyed. The pending task must keep alive whatever it needs, and it has to deliver the reply,
// not an error.
TEST_F(HttpClientTls, AClientMayGoBeforeItsExchangeEnds) {
    server.setHandler([](const auto&) { return Response::json(R"({"code":200})").withHeaderDelay(200ms); });
    auto c = http::makeQtHttpClient(options(true));
    http::Request request;
    request.path = "/auth/user";
    QCoro::Task<http::Response> pending = c->send(request);
    c.reset();
    EXPECT_EQ(runTask(std::move(pending)).statusText, "OK");
}

// makeClient reads the variable, while makeQtHttpClient goes by its options alone. Both get the
// same options without the CA, so the difference in outcome comes from the environment.
TEST_F(HttpClientTls, TheRealClientAlsoTrustsTheAuthorityNamedByTheEnvironment) {
    QTemporaryFile pem;
    ASSERT_TRUE(pem.open());
    pem.write(loopback_http::TestCa::shared().caCertificate().toPem());
    // Closing writes the buffered text to disk, and the file stays there until the object is
    // destroyed. It therefore has to be in scope while the clients are used.
    pem.close();
    qputenv(http::kExtraCaVariable, pem.fileName().toLocal8Bit());
    http::Request request;
    request.path = "/auth/user";
    EXPECT_EQ(runTask(http::makeClient(options(false))->send(request)).statusText, "OK");
    // A client made by hand trusts what its options say only.
    try {
        runTask(http::makeQtHttpClient(options(false))->send(request));
        ADD_FAILURE() << "a client without the CA was answered";
    } catch (const http::HttpError& e) {
        EXPECT_EQ(e.kind(), http::HttpError::Kind::Tls) << e.what();
    }
    // The environment belongs to the whole process, so a variable left behind would also change
    // which servers later tests trust.
    qunsetenv(http::kExtraCaVariable);
}

// The TLS library, its backend and the system's certificates cost memory and start-up time: a
// client that only speaks plain http never loads them.
class HttpClientTlsLoading : public ::testing::Test {
  protected:
    // Linux lists every library mapped into the process in this file. The last pattern matches the
    // folder of Qt's TLS plugins. If the file cannot be read the answer is false, which is why
    // SetUp checks first that it exists.
    static bool tlsLoaded() {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly)) return false;
        const QByteArray mapped = maps.readAll();
        return mapped.contains("/libssl.so") || mapped.contains("/libcrypto.so") || mapped.contains("/tls/libq");
    }

    void SetUp() override {
        if (!QFile::exists(QStringLiteral("/proc/self/maps"))) GTEST_SKIP() << "no /proc/self/maps here";
        // A library stays mapped once it has been used, so after any TLS test in the same process
        // the check could prove nothing. Skipping in SetUp also skips the test body.
        if (tlsLoaded()) GTEST_SKIP() << "TLS was loaded before this test (run it on its own)";
        // A plain TCP server: the test's own HTTP server makes TLS sockets for every connection.
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QIODevice::readyRead, socket, [socket] {
                    // A TLS hello (0x16) gets the plain reply at once, which ends its handshake.
                    const QByteArray bytes = socket->readAll();
                    // Plain requests here have no body, so the blank line marks their end and the
                    // reply can go out.
                    if (!bytes.startsWith('\x16') && !bytes.contains("\r\n\r\n")) return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok");
                });
            }
        });
    }

    // Both schemes lead to the same plain server, so the scheme is the only difference between the
    // two clients.
    http::Options options(const char* scheme) const {
        http::Options o;
        o.baseUrl = QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(server.serverPort());
        o.connectTimeout = 2000ms;
        o.receiveTimeout = 2000ms;
        return o;
    }

    QTcpServer server;
};

TEST_F(HttpClientTlsLoading, OnlyAnHttpsExchangeLoadsTls) {
    // Clients are made (at start, by every service) before anything is sent.
    auto plain = http::makeClient(options("http"));
    // The https client is made before the first check, so that check also covers its construction:
    // TLS may be loaded by an https exchange but not by merely having such a client.
    auto secure = http::makeClient(options("https"));
    http::Request request;
    request.path = "/";
    EXPECT_EQ(runTask(plain->send(request)).body, "ok");
    EXPECT_EQ(runTask(plain->send(request)).body, "ok");
    EXPECT_FALSE(tlsLoaded());

    // The server speaks plain http, so the handshake fails; the TLS library is loaded all the same.
    EXPECT_THROW(runTask(secure->send(request)), http::HttpError);
    EXPECT_TRUE(tlsLoaded());
}

// The factory sees the options that makeClient was given and its client is the one returned. No
// request is sent, so the address is never contacted.
TEST(HttpClientFactory, TestsCanReplaceHowClientsAreMade) {
    std::vector<http::Options> made;
    // It must call makeQtHttpClient, since makeClient would lead back into this factory. The list
    // is captured by reference, so the factory may not stay installed longer than the list exists.
    http::setClientFactory([&](http::Options o) {
        made.push_back(o);
        return http::makeQtHttpClient(std::move(o));
    });
    http::Options options;
    options.baseUrl = "https://x.example";
    options.connectTimeout = 123ms;
    auto c = http::makeClient(options);
    // An empty function removes the replacement. It comes before the checks because a fatal one
    // leaves the test at once, and the factory would then stay behind with a reference to a
    // destroyed list.
    http::setClientFactory({});
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].baseUrl, "https://x.example");
    EXPECT_EQ(made[0].connectTimeout, 123ms);
    EXPECT_EQ(c->options().baseUrl, "https://x.example");
}

}  // namespace
