// The HTTP client on a real network: requests at once over connections of their own, compressed
// replies, and the proxy the system names.
#include "platform/http/http_client.h"
#include "platform/http/wire.h"

#include "failure_of.h"
#include "loopback_http/compression.h"
#include "loopback_http/proxy.h"
#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"
#include "run_task.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>
#include <vector>

namespace http = platform::http;
using loopback_http::Coding;
using loopback_http::Proxy;
using loopback_http::ReplyGate;
using loopback_http::Response;
using loopback_http::Server;
using http_test::failure;
using testing_support::runTask;
using testing_support::waitUntil;
using namespace std::chrono_literals;

namespace {

http::Request get(QString path) {
    http::Request request;
    request.path = std::move(path);
    return request;
}

// The body limit is fixed when the client is made, so a test with several limits makes a client
// for each. Both time-outs are three seconds, above the two-second proxy lookup that one test
// waits out.
std::unique_ptr<http::HttpClient> clientFor(const QString& baseUrl, qint64 maxBodyBytes = http::kDefaultMaxBodyBytes) {
    http::Options options;
    options.baseUrl = baseUrl;
    options.connectTimeout = 3000ms;
    options.receiveTimeout = 3000ms;
    options.maxBodyBytes = maxBodyBytes;
    // The https servers take their identity from the same test authority; without its certificate
    // the client would have no reason to accept them.
    options.extraCaCertificates = {loopback_http::TestCa::shared().caCertificate()};
    return http::makeQtHttpClient(options);
}

// ---- requests at once ----

class RequestsAtOnce : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }
    Server server;
    std::shared_ptr<ReplyGate> gate = std::make_shared<ReplyGate>();
};

TEST_F(RequestsAtOnce, GoOutTogetherEachOnAConnectionOfItsOwn) {
    server.setHandler([this](const auto& r) {
        return Response::json("{\"path\":\"" + r.path() + "\"}").heldBy(gate);
    });
    auto client = clientFor(server.baseUrl());
    // QCoro tasks start as soon as they are made, so every request is under way before the first
    // is awaited. The vector keeps the tasks, and with them the results, until they are read in
    // order below.
    std::vector<QCoro::Task<http::Response>> sent;
    for (const char* path : {"/news", "/user", "/appupdate"}) sent.push_back(client->send(get(path)));
    // The server holds every reply: all three must have come before any was answered.
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == 3; }, 2000ms)) << server.requestCount() << " came";
    gate->open();
    std::vector<std::string> paths;
    // Replies are read in the order of sending and each carries its own path, so the comparison
    // also shows that no reply was given to the wrong request.
    for (auto& reply : sent) paths.push_back(runTask(std::move(reply)).body["path"].get<std::string>());
    EXPECT_EQ(paths, (std::vector<std::string>{"/news", "/user", "/appupdate"}));
    std::set<int> connections;
    for (const auto& r : server.requests()) connections.insert(r.connection);
    EXPECT_EQ(connections.size(), 3u);
}

TEST_F(RequestsAtOnce, AFewConnectionsPerOriginTheRestInTurn) {
    constexpr int kMost = http::wire::ConnectionPool::kMaxConnectionsPerKey;
    server.setHandler([this](const auto&) { return Response::json("{}").heldBy(gate); });
    auto client = clientFor(server.baseUrl());
    std::vector<QCoro::Task<http::Response>> sent;
    for (int i = 0; i < kMost + 3; ++i) sent.push_back(client->send(get(QStringLiteral("/p%1").arg(i))));
    ASSERT_TRUE(waitUntil([&] { return gate->waiting() == kMost; }, 2000ms));
    // The others wait for a connection, not for a time-out: nothing more arrives meanwhile.
    waitUntil([&] { return server.requestCount() > kMost; }, 300ms);
    // The wait above ends early if another request arrives and otherwise after 300 ms, so the
    // count is compared after a stretch in which a surplus request would have shown itself.
    EXPECT_EQ(server.requestCount(), kMost);
    gate->open();
    for (auto& reply : sent) EXPECT_EQ(runTask(std::move(reply)).statusText, "OK");
    EXPECT_EQ(server.requestCount(), kMost + 3);
    EXPECT_EQ(server.connectionCount(), kMost) << "the later ones ride on the kept connections";
}

// ---- compressed replies ----

class CompressedReplies : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }
    Server server;
};

// A reply body of some size, as JSON.
QByteArray listBody(int rows) {
    QByteArray body = R"({"code":200,"data":[)";
    // The comma goes before each row but the first, so the text is valid JSON for zero rows too.
    // Rows differ only in their number, which lets the body compress well.
    for (int i = 0; i < rows; ++i)
        body += QByteArray(i ? "," : "") + R"({"id":)" + QByteArray::number(i) + R"(,"title":"公告"})";
    return body + "]}";
}

TEST_F(CompressedReplies, AsksForGzipAndDeflateUnlessTheRequestNamesItsOwn) {
    server.enqueue(Response::json("{}"), 2);
    auto client = clientFor(server.baseUrl());
    runTask(client->send(get("/offered")));
    http::Request own = get("/own");
    own.addHeader("Accept-Encoding", "identity");
    runTask(client->send(own));
    // headerValues gives a list, so a client that added its default beside the value named by the
    // request would show two entries in the second check and fail.
    EXPECT_EQ(server.requests().at(0).headerValues("accept-encoding"), QList<QByteArray>{"gzip, deflate"});
    EXPECT_EQ(server.requests().at(1).headerValues("accept-encoding"), QList<QByteArray>{"identity"});
}

TEST_F(CompressedReplies, GzipAndDeflateAreDecodedHoweverTheyArrive) {
    const QByteArray body = listBody(400);
    struct Case {
        const char* name;
        Response reply;
    } cases[] = {
        {"gzip", Response::json(compressed(body, Coding::Gzip)).withHeader("Content-Encoding", "gzip")},
        {"x-gzip", Response::json(compressed(body, Coding::Gzip)).withHeader("Content-Encoding", "x-gzip")},
        {"deflate", Response::json(compressed(body, Coding::Zlib)).withHeader("Content-Encoding", "deflate")},
        {"raw deflate",
         Response::json(compressed(body, Coding::RawDeflate)).withHeader("Content-Encoding", "deflate")},
        {"gzip chunked in small pieces", Response::json(compressed(body, Coding::Gzip))
                                             .withHeader("Content-Encoding", "gzip")
                                             .withChunkedEncoding()
                                             .withChunks(97, 1ms)},
        {"gzip to the close",
         [&] {
             // Without a Content-Length, and without chunks, the end of the body is marked only by
             // the close of the connection, so the close must count as a proper end here.
             Response r = Response::json(compressed(body, Coding::Gzip)).withHeader("Content-Encoding", "gzip");
             r.autoContentLength = false;
             return r.withClose();
         }()},
        {"empty gzip", Response::json("").withHeader("Content-Encoding", "gzip")},
    };
    auto client = clientFor(server.baseUrl());
    for (const Case& c : cases) {
        server.enqueue(c.reply);
        const http::Response response = runTask(client->send(get("/list")));
        if (c.reply.body.isEmpty()) {
            // An empty body under a gzip header is taken as empty, not as a stream cut short. The
            // parsed body is then an empty JSON string, so it cannot be indexed like the others.
            EXPECT_EQ(response.body, "") << c.name;
        } else {
            ASSERT_TRUE(response.body.is_object()) << c.name;
            EXPECT_EQ(response.body["data"].size(), 400u) << c.name;
        }
    }
    // The server's own compression, as the sample service uses it.
    server.setCompression(true);
    server.enqueue(Response::json(body));
    EXPECT_EQ(runTask(client->send(get("/list"))).body["data"].size(), 400u);
    // There are eight replies, seven from the table and this one, so the bound is the size of four
    // plain bodies. Sent plain, the seven that have content would take about seven.
    EXPECT_LT(server.bytesSent(), qint64(body.size()) * (std::size(cases) + 1) / 2);
}

// The limit holds for the decoded body, and a bomb is stopped while it inflates: the client lets
// go of the connection long before the server has sent it all.
TEST_F(CompressedReplies, AReplyInflatingPastTheLimitIsRefusedWhileItInflates) {
    struct Case {
        const char* name;
        qint64 limit;
        // The size after inflating. The limit itself is allowed: with 1 << 20, a body of 1048576
        // bytes passes and one of 1048577 is refused.
        qint64 decoded;
        bool bomb;  // sent slowly, in pieces: it must be refused long before its end
    } cases[] = {
        {"at a limit of its own", 1 << 20, 1 << 20, false},
        {"one byte past a limit of its own", 1 << 20, (1 << 20) + 1, false},
        {"a bomb past a limit of its own", 1 << 20, qint64(16) << 20, true},
        {"a bomb past the default limit", http::kDefaultMaxBodyBytes, 4 * http::kDefaultMaxBodyBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray coded = loopback_http::compressedFill('x', c.decoded, Coding::Gzip);
        ASSERT_LT(coded.size() * 100, c.decoded) << "only the decoded size is over the limit";
        Response reply = Response::text(coded).withHeader("Content-Encoding", "gzip");
        // About fifty pieces, 20 ms apart, take about a second to send, which leaves time to see
        // the client go before the end. The lower bound of 1 keeps the piece size from becoming
        // zero for very short data.
        if (c.bomb) reply.withChunks(int(std::max<qsizetype>(coded.size() / 50, 1)), 20ms);
        server.enqueue(reply);
        int sentWhole = 0;
        // The slot holds a reference to the counter, which lives for one round of the loop, while
        // the server outlives it. This is why the connection is undone at the end of the round.
        const auto counting = QObject::connect(&server, &Server::replySent, [&] { ++sentWhole; });
        auto client = clientFor(server.baseUrl(), c.limit);
        if (c.decoded > c.limit) {
            const http::HttpError error = failure(*client, get("/bomb"));
            EXPECT_EQ(error.kind(), http::HttpError::Kind::TooLarge) << error.what();
            // Lets the server notice that the client has gone before the counter is read; a reply
            // finished in the meantime would still be counted.
            waitUntil([&] { return server.openConnections() == 0; }, 2000ms);
            if (c.bomb) EXPECT_EQ(sentWhole, 0) << "the client read the bomb to its end";
        } else {
            EXPECT_EQ(runTask(client->send(get("/bomb"))).body.get<std::string>().size(), std::size_t(c.decoded));
        }
        QObject::disconnect(counting);
    }
}

TEST_F(CompressedReplies, ACorruptBodyFailsTheRequestCleanly) {
    const QByteArray coded = compressed(listBody(400), Coding::Gzip);
    QByteArray flipped = coded;
    // XOR with a mask other than zero is certain to change each of the sixteen bytes. They lie in
    // the middle, so the gzip header stays valid and the damage shows only once inflating has
    // begun.
    for (qsizetype i = coded.size() / 2; i < coded.size() / 2 + 16; ++i) flipped[i] = char(flipped[i] ^ 0x33);
    struct Case {
        const char* name;
        Response reply;
        const char* detail;
    } cases[] = {
        {"flipped bytes", Response::json(flipped).withHeader("Content-Encoding", "gzip"), "corrupt compressed body"},
        {"cut short", Response::json(coded.left(coded.size() - 10)).withHeader("Content-Encoding", "gzip"),
         "corrupt compressed body"},
        {"not compressed", Response::json(listBody(3)).withHeader("Content-Encoding", "gzip"),
         "corrupt compressed body"},
        {"a coding not asked for", Response::json(coded).withHeader("Content-Encoding", "br"),
         "a content coding that was not asked for"},
    };
    auto client = clientFor(server.baseUrl());
    for (const Case& c : cases) {
        server.enqueue(c.reply);
        // The query is part of the request but not of the expected text below, so a client that
        // put the token into its error messages would fail here.
        const http::HttpError error = failure(*client, get("/auth/news?token=secret"));
        EXPECT_EQ(error.kind(), http::HttpError::Kind::Connection) << c.name;
        EXPECT_EQ(error.text().toStdString(), std::string("GET /auth/news: connection failed (") + c.detail + ")")
            << c.name;
    }
    // A refusal stays a refusal, whatever its body.
    server.enqueue(Response::json(flipped, 404, "Not Found").withHeader("Content-Encoding", "gzip"));
    // The same damaged bytes that gave a connection failure under a good status leave the 404 in
    // charge here.
    EXPECT_EQ(failure(*client, get("/gone")).kind(), http::HttpError::Kind::Status);
    // The client goes on.
    server.enqueue(Response::json(coded).withHeader("Content-Encoding", "gzip"));
    EXPECT_TRUE(runTask(client->send(get("/again"))).body.is_object());
    // Four cases and the two requests after them make six; repeating a failed request would raise
    // the count.
    EXPECT_EQ(server.requestCount(), int(std::size(cases)) + 2) << "no request went out twice";
}

// ---- the system's proxy ----

// Sets proxy variables for one test and puts back what was there.
class ProxyVariables {
  public:
    // Only variables changed through set are in the map. An empty optional stands for one that was
    // not set at all, which is removed again rather than left with an empty value.
    ~ProxyVariables() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }
    // A null value unsets the variable.
    void set(const std::string& name, const QString& value) {
        // Saves on the first change only. A test may set the same variable several times, and a
        // later save would take the test's own value for the original and put that one back.
        if (!saved_.count(name))
            saved_[name] = qEnvironmentVariableIsSet(name.c_str()) ? std::optional(qgetenv(name.c_str())) : std::nullopt;
        if (value.isNull())
            qunsetenv(name.c_str());
        else
            qputenv(name.c_str(), value.toUtf8());
    }

  private:
    std::map<std::string, std::optional<QByteArray>> saved_;
};

class SystemProxy : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(proxy.listen());
        // The other spellings and the exception lists are cleared, so that settings of the machine
        // running the test cannot lead requests elsewhere or around the proxy. This comes before
        // the two settings below because names ignore case on Windows, where clearing HTTP_PROXY
        // afterwards would remove http_proxy as well.
        for (const char* name : {"no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY", "HTTP_PROXY", "HTTPS_PROXY"})
            variables.set(name, QString());
        variables.set("http_proxy", proxy.address());
        variables.set("https_proxy", proxy.address());
    }

    // The server under the name only the proxy knows.
    static QString named(const QString& scheme, const Server& server) {
        return QStringLiteral("%1://%2:%3").arg(scheme, QLatin1String(loopback_http::kProxiedHost)).arg(server.port());
    }

    ProxyVariables variables;
    Proxy proxy;
};

TEST_F(SystemProxy, PlainHttpIsHandedToTheProxyWithTheWholeAddress) {
    Server server;
    ASSERT_TRUE(server.listen());
    server.setHandler([](const auto&) { return Response::json(R"({"code":200})"); });
    auto client = clientFor(named("http", server) + "/api");
    http::Request request = get("/auth/user?x=1");
    request.addHeader("Authorization", "Bearer t0k");
    EXPECT_EQ(runTask(client->send(request)).body["code"], 200);
    EXPECT_EQ(runTask(client->send(get("/auth/news"))).body["code"], 200);

    ASSERT_EQ(proxy.seen().size(), 2);
    const QByteArray origin = named("http", server).toUtf8();
    EXPECT_EQ(proxy.seen().at(0).method, "GET");
    EXPECT_EQ(proxy.seen().at(0).target, origin + "/api/auth/user?x=1");
    EXPECT_EQ(proxy.seen().at(0).header("host"), origin.mid(7));
    EXPECT_EQ(proxy.seen().at(1).target, origin + "/api/auth/news");
    ASSERT_EQ(server.requestCount(), 2);
    // The absolute address is meant for the proxy alone; the server behind it gets just the path
    // and the query, as on a direct connection.
    EXPECT_EQ(server.requests().at(0).target, "/api/auth/user?x=1");
    EXPECT_EQ(server.requests().at(0).header("authorization"), "Bearer t0k");
    EXPECT_EQ(server.connectionCount(), 1) << "the connection through the proxy is kept";
}

TEST_F(SystemProxy, HttpsGoesThroughATunnelTheProxyCannotReadInto) {
    Server server;
    ASSERT_TRUE(server.listen(loopback_http::TestCa::shared().serverIdentity()));
    server.setHandler([](const auto&) { return Response::json(R"({"code":200})"); });
    auto client = clientFor(named("https", server) + "/api");
    http::Request request = get("/auth/user");
    request.addHeader("Authorization", "Bearer t0k");
    EXPECT_EQ(runTask(client->send(request)).body["code"], 200);
    EXPECT_EQ(runTask(client->send(request)).body["code"], 200);

    ASSERT_EQ(proxy.seen().size(), 1) << "one tunnel, kept for the second request";
    EXPECT_EQ(proxy.seen().at(0).method, "CONNECT");
    EXPECT_EQ(proxy.seen().at(0).target, named("https", server).mid(8).toUtf8());
    // The credentials belong to the request inside the tunnel. In the CONNECT itself they would be
    // readable by the proxy.
    EXPECT_TRUE(proxy.seen().at(0).header("authorization").isEmpty());
    ASSERT_EQ(server.requestCount(), 2);
    EXPECT_TRUE(server.requests().at(0).tls);
    EXPECT_EQ(server.requests().at(0).header("authorization"), "Bearer t0k");
}

TEST_F(SystemProxy, LoopbackBypassesIt) {
    Server plain;
    Server secure;
    ASSERT_TRUE(plain.listen());
    ASSERT_TRUE(secure.listen(loopback_http::TestCa::shared().serverIdentity()));
    for (Server* s : {&plain, &secure}) s->setHandler([](const auto&) { return Response::json("{}"); });
    for (const QString& base : {plain.baseUrl(), secure.baseUrl(),
                                QStringLiteral("http://localhost:%1").arg(plain.port())}) {
        // The client is a temporary that lives to the end of the full expression, so it outlasts
        // the task that runTask drives.
        EXPECT_EQ(runTask(clientFor(base)->send(get("/x"))).statusText, "OK") << base.toStdString();
    }
    EXPECT_EQ(proxy.seen().size(), 0);
    EXPECT_EQ(plain.requestCount() + secure.requestCount(), 3);
}

TEST_F(SystemProxy, NoProxyNamesHostsReachedDirectly) {
    const QUrl plain(QStringLiteral("http://%1:8080/api").arg(QLatin1String(loopback_http::kProxiedHost)));
    const QUrl secure(QStringLiteral("https://%1/api").arg(QLatin1String(loopback_http::kProxiedHost)));
    const auto route = [](const QUrl& url) { return runTask(http::wire::routeFor(url, 2000ms)).value(); };
    EXPECT_EQ(route(plain).kind, http::wire::Route::Kind::Forward);
    EXPECT_EQ(route(secure).kind, http::wire::Route::Kind::Tunnel);
    // The same addresses are asked about again after this change, so the list has to be read at
    // each lookup and not kept from the first.
    variables.set("no_proxy", QString::fromLatin1(loopback_http::kProxiedHost));
    EXPECT_FALSE(route(plain).viaProxy());
    EXPECT_FALSE(route(secure).viaProxy());
}

// A lookup of the proxy settings that takes its time (a PAC script, WPAD) holds up its request,
// never the event loop.
class SlowProxyLookup : public SystemProxy {
  protected:
    // The lookup is set through a free function and not on one client, so leaving it in place
    // would steer the tests that follow.
    void TearDown() override { http::wire::setProxyLookup({}); }

    // Answers after `delay` on the thread it runs on, with the test's proxy; counts the questions.
    void lookUpSlowly(std::chrono::milliseconds delay) {
        // Everything the function needs is captured by value. It may still be asleep after the
        // test has ended, as with an answer after 1500 ms against a time-out of 300 ms, and must
        // not reach into the fixture by then.
        http::wire::setProxyLookup(
            [delay, asked = asked, address = QUrl(proxy.address())](const QNetworkProxyQuery& q) {
                asked->push_back(q.url().toString().toStdString());
                std::this_thread::sleep_for(delay);
                return QList<QNetworkProxy>{
                    QNetworkProxy(QNetworkProxy::HttpProxy, address.host(), quint16(address.port()))};
            });
    }

    std::shared_ptr<std::vector<std::string>> asked = std::make_shared<std::vector<std::string>>();
};

TEST_F(SlowProxyLookup, TheEventLoopTurnsWhileItRunsAndTheRequestGoesWhereItSays) {
    Server server;
    ASSERT_TRUE(server.listen());
    server.setHandler([](const auto&) { return Response::json(R"({"code":200})"); });
    // The system's settings say nothing: only the lookup's answer can lead to the proxy.
    variables.set("http_proxy", QString());
    variables.set("https_proxy", QString());
    lookUpSlowly(2000ms);
    auto client = clientFor(named("http", server) + "/api");

    // A timer of the event loop's thread: its longest gap shows whether the loop was held.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] {
        // The first tick after a blocked stretch records the whole stretch as one gap, so a loop
        // held for the two seconds of the lookup would give about 2000 here, well over the 500
        // allowed.
        longestGap = std::max(longestGap, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
        ++ticks;
    });
    beat.start(20ms);
    const http::Response response = runTask(client->send(get("/auth/user?token=t")));
    const qint64 took = clock.elapsed();
    beat.stop();

    EXPECT_EQ(response.body["code"], 200);
    EXPECT_GE(took, 2000) << "the request waited for the answer";
    // A tick every 20 ms would give about a hundred in two seconds; forty leaves room for a busy
    // machine.
    EXPECT_GE(ticks, 40);
    EXPECT_LT(longestGap, 500) << "the event loop was held";
    ASSERT_EQ(proxy.seen().size(), 1);
    EXPECT_EQ(proxy.seen().at(0).target, named("http", server).toUtf8() + "/api/auth/user?token=t");
    // Asked about the origin only.
    EXPECT_EQ(*asked, std::vector<std::string>{named("http", server).toStdString()});
}

// The lookup counts as part of reaching the server: one that does not answer ends the request at
// the connect time-out.
TEST_F(SlowProxyLookup, OneThatDoesNotAnswerInTimeFailsAsAConnectTimeOut) {
    lookUpSlowly(1500ms);
    http::Options options;
    options.baseUrl = QStringLiteral("http://%1:9/api").arg(QLatin1String(loopback_http::kProxiedHost));
    options.connectTimeout = 300ms;
    auto client = http::makeQtHttpClient(options);
    QElapsedTimer clock;
    clock.start();
    const http::HttpError error = failure(*client, get("/auth/user"));
    EXPECT_EQ(error.kind(), http::HttpError::Kind::ConnectTimeout) << error.what();
    EXPECT_EQ(error.text().toStdString(),
              "GET /api/auth/user: connect time-out (300 ms; no answer from the proxy settings)");
    // The lower bound allows for a timer that fires slightly early. The upper one lies below the
    // 1500 ms of the lookup, so passing it shows that the failure came from the time-out and did
    // not wait for the answer.
    EXPECT_GE(clock.elapsed(), 295);
    EXPECT_LT(clock.elapsed(), 1200);
    EXPECT_EQ(proxy.seen().size(), 0);
}

// A forwarding proxy's own refusal of a plain request. Asking for credentials is the proxy's alone,
// and fails the request as a refused tunnel does; a 403 cannot be told from the site's own and is
// the status it says.
TEST_F(SystemProxy, AForwardingProxysOwnRefusal) {
    Server server;
    ASSERT_TRUE(server.listen());
    struct Case {
        QByteArray status;
        http::HttpError::Kind kind;
        const char* text;
    } cases[] = {
        {"407 Proxy Authentication Required", http::HttpError::Kind::Connection,
         "GET /auth/user: connection failed (the proxy asks for credentials)"},
        {"403 Forbidden", http::HttpError::Kind::Status, "GET /auth/user: status 403"},
    };
    auto client = clientFor(named("http", server));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.constData());
        proxy.setRefusePlain(c.status);
        const http::HttpError error = failure(*client, get("/auth/user"));
        EXPECT_EQ(error.kind(), c.kind) << error.what();
        EXPECT_EQ(error.text().toStdString(), c.text);
    }
    // One entry for each case shows that neither refusal was tried again, and the server's count
    // of zero that it was not reached around the proxy.
    EXPECT_EQ(proxy.seen().size(), qsizetype(std::size(cases)));
    EXPECT_EQ(server.requestCount(), 0);
}

// A proxy that cannot be reached, or will not open the tunnel, fails the call as a connection
// failure; nothing is sent again.
TEST_F(SystemProxy, AProxyThatRefusesOrIsUnreachableFailsTheCall) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // The port is read while the socket still listens, since it is 0 after the close. Listening
    // first yields a port that was free a moment ago, so a connection to it is refused.
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    Server server;
    ASSERT_TRUE(server.listen(loopback_http::TestCa::shared().serverIdentity()));

    struct Case {
        const char* name;
        const char* scheme;
        bool proxyReachable;
        const char* detail;
    } cases[] = {
        {"plain, proxy unreachable", "http", false, "proxy: connection refused"},
        {"https, proxy unreachable", "https", false, "the proxy refused the connection"},
        {"https, tunnel refused", "https", true, "access refused"},
    };
    proxy.setRefuseTunnels(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString via = c.proxyReachable ? proxy.address() : unreachable;
        // The variables are set before the client of this round is made. Each round makes a new
        // one, so no connection from the round before can be used again.
        variables.set("http_proxy", via);
        variables.set("https_proxy", via);
        http::Request post = get("/auth/events");
        post.method = http::Method::Post;
        post.body = QByteArray("a=1");
        const http::HttpError error = failure(*clientFor(named(c.scheme, server)), post);
        EXPECT_EQ(error.kind(), http::HttpError::Kind::Connection) << error.what();
        EXPECT_EQ(error.text().toStdString(), std::string("POST /auth/events: connection failed (") + c.detail + ")");
    }
    // Two of the three rounds go to the closed port, so only the tunnel round arrives at this
    // proxy.
    EXPECT_EQ(proxy.seen().size(), 1) << "the refused tunnel was asked for once";
    EXPECT_EQ(server.requestCount(), 0);
}

// A write through the proxy goes out once, as it does directly.
TEST_F(SystemProxy, AWriteOnADroppedConnectionGoesOutOnce) {
    Server server;
    ASSERT_TRUE(server.listen());
    server.enqueue(Response::dropBeforeReply());
    // A client that sent the write again would receive this second reply and succeed, and the
    // helper below would then report that the request did not fail.
    server.enqueue(Response::json(R"({"copy":true})"));
    http::Request post = get("/auth/merit");
    post.method = http::Method::Post;
    post.contentType = QByteArray("application/json");
    post.body = QByteArray(R"({"score":1})");
    EXPECT_EQ(failure(*clientFor(named("http", server)), post).kind(), http::HttpError::Kind::Connection);
    // Gives a late repeat 300 ms to use up the second reply; running out of time here is the
    // expected course.
    waitUntil([&] { return server.queued() == 0; }, 300ms);
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_EQ(proxy.seen().size(), 1);
}

}  // namespace
