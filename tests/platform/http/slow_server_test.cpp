// The HTTP client against slow servers: every exchange ends within a bound that follows from its
// receive time-out, however slowly the server sends, while a slow but steady link still succeeds.
//
// The receive time-out here is a tenth of the college service's (300 ms for 3000 ms), and the sizes
// of the slow links shrink with it: a reply spans as many stretches of the body as the real one
// would, at the real rate.
#include "platform/http/http_client.h"

#include "failure_of.h"
#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"
#include "run_task.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

namespace http = platform::http;
using loopback_http::Response;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds kSlowReceive = 300ms;
// What a loaded machine (and the sanitizers) may add to a bound.
constexpr milliseconds kSlowSlack = 700ms;
constexpr qint64 kFloor = http::kMinReceiveBytesPerSecond;

class SlowServers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen());
        ASSERT_TRUE(secure.listen(loopback_http::TestCa::shared().serverIdentity()));
    }

    static std::unique_ptr<http::HttpClient> slowClient(const loopback_http::Server& to) {
        http::Options options;
        options.baseUrl = to.baseUrl();
        options.connectTimeout = 2000ms;
        options.receiveTimeout = kSlowReceive;
        options.extraCaCertificates = {loopback_http::TestCa::shared().caCertificate()};
        return http::makeQtHttpClient(options);
    }

    static http::Request slowGet(QString path) {
        http::Request request;
        request.path = std::move(path);
        return request;
    }

    loopback_http::Server server;
    loopback_http::Server secure;  // the college service speaks https
};

struct SlowServerCase {
    const char* name;
    Response reply;
    // When it must have failed, counted from the request: a receive time-out after this.
    milliseconds after;
    const char* why;  // the detail after the time-out's own
};

void PrintTo(const SlowServerCase& c, std::ostream* os) {
    *os << c.name;
}

// A body of `n` bytes in the JSON a service sends.
QByteArray jsonOf(qsizetype n) {
    return R"({"data":")" + QByteArray(std::max<qsizetype>(n - 11, 0), 'x') + R"("})";
}

Response trickledBody(qsizetype size, int bytes, milliseconds every) {
    return Response::json(jsonOf(size)).withChunks(bytes, every);
}

class SlowServerFails : public SlowServers, public ::testing::WithParamInterface<SlowServerCase> {};

TEST_P(SlowServerFails, WithinItsBound) {
    const SlowServerCase& c = GetParam();
    for (loopback_http::Server* to : {&server, &secure}) {
        SCOPED_TRACE(to->isTls() ? "https" : "http");
        to->enqueue(c.reply);
        const auto client = slowClient(*to);
        QElapsedTimer clock;
        clock.start();
        const http::HttpError error = http_test::failure(*client, slowGet("/auth/user?token=t"));
        const qint64 took = clock.elapsed();
        EXPECT_EQ(error.kind(), http::HttpError::Kind::ReceiveTimeout) << error.what();
        EXPECT_EQ(error.text().toStdString(),
                  std::string("GET /auth/user: receive time-out (300 ms") + c.why + ")");
        // Counted from the request, which includes the TLS handshake: the bound is later, not earlier.
        const milliseconds bound = c.after + kSlowReceive;
        EXPECT_GE(took, bound.count() - 5) << "ended before its bound";
        EXPECT_LE(took, (bound + kSlowSlack).count());
        // The client let go of the connection.
        EXPECT_TRUE(testing_support::waitUntil([&] { return to->openConnections() == 0; }, 2000ms));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlowServerFails,
    ::testing::Values(
        // 40 bytes a second, never a pause the silence limit sees: the head must be whole in time.
        SlowServerCase{"HeadTrickled", Response::json(jsonOf(200)).withTrickle(1, 25ms), 0ms,
                       "; the head came too slowly"},
        SlowServerCase{"EndlessSlowHeader", Response::endlessHead("X-Padding: 0123456789", 25ms), 0ms,
                       "; the head came too slowly"},
        // The head at once, then the body at 40 bytes a second: the first stretch of the body fails.
        SlowServerCase{"BodyTrickled", trickledBody(400, 1, 25ms), 0ms, "; the body came at under 8 KiB/s"},
        // The stretches count from the head's end.
        SlowServerCase{"HeadLateThenBodyTrickled", trickledBody(400, 1, 25ms).withHeaderDelay(200ms), 200ms,
                       "; the body came at under 8 KiB/s"},
        // Half the floor, in pieces ten times a second.
        SlowServerCase{"BodyAtHalfTheFloor", trickledBody(16 * 1024, int(kFloor / 2 / 10), 100ms), 0ms,
                       "; the body came at under 8 KiB/s"},
        // Half the body at once, then nothing: the silence limit ends it.
        SlowServerCase{"StallAfterHalfTheBody", trickledBody(64 * 1024, 32 * 1024, 30s), 0ms, ""}),
    [](const auto& info) { return std::string(info.param.name); });

struct SteadyCase {
    const char* name;
    qsizetype size;
    int bytes;
    milliseconds every;
};

void PrintTo(const SteadyCase& c, std::ostream* os) {
    *os << c.name;
}

class SlowButSteadySucceeds : public SlowServers, public ::testing::WithParamInterface<SteadyCase> {};

TEST_P(SlowButSteadySucceeds, AtItsPace) {
    const SteadyCase& c = GetParam();
    const QByteArray body = jsonOf(c.size);
    server.enqueue(Response::json(body).withChunks(c.bytes, c.every));
    const auto client = slowClient(server);
    QElapsedTimer clock;
    clock.start();
    const http::Response response = testing_support::runTask(client->send(slowGet("/slow")), 60s);
    EXPECT_EQ(response.body["data"].get<std::string>().size(), std::size_t(body.size() - 11));
    // It took many receive time-outs: the limits were tried, not skipped.
    const qint64 pieces = (c.size + c.bytes - 1) / c.bytes;
    EXPECT_GE(clock.elapsed(), (pieces - 1) * c.every.count());
    EXPECT_GE(clock.elapsed(), 4 * kSlowReceive.count());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SlowButSteadySucceeds,
    ::testing::Values(
        // 2 MB at 100 KB/s against a receive time-out of 3 s, a tenth of each: 200 KB in 2 s.
        SteadyCase{"SlowLink", 2 * 1024 * 1024 / 10, 2048, 20ms},
        // Four times the floor, in pieces ten times a second.
        SteadyCase{"FourTimesTheFloor", 64 * 1024, int(4 * kFloor / 10), 100ms},
        // Pauses of half the silence limit, the floor kept over each stretch.
        SteadyCase{"PausesWithinTheSilenceLimit", 40 * 1024, 4 * 1024, 150ms}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
