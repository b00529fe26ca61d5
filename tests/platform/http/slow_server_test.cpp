// The HTTP client against slow servers: every exchange ends within a bound that follows from its
// receive time-out, however slowly the server sends (or reads) and whatever it sends, while a slow
// but steady link still succeeds.
//
// The receive time-out here is a tenth of the college service's (300 ms for 3000 ms), and the sizes
// of the slow links shrink with it: a reply spans as many stretches of the body as the real one
// would, at the real rate.
#include "platform/http/http_client.h"

#include "failure_of.h"
#include "loopback_http/server.h"
#include "loopback_http/slow_link.h"
#include "loopback_http/test_ca.h"
#include "run_task.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <array>

namespace {

namespace http = platform::http;
using loopback_http::Response;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds kSlowReceive = 300ms;
// What a loaded machine (and the sanitizers) may add to a bound.
constexpr milliseconds kSlowSlack = 700ms;
constexpr qint64 kFloor = http::kMinReceiveBytesPerSecond;

// The process's peak of resident memory, from when it was last set back to what is resident (Linux
// keeps both in /proc/self/status). Counts the test's servers too, and the sanitizers' own.
class PeakMemory {
  public:
    // Sets the peak back to the memory resident now; false where the system cannot.
    bool restart() {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return false;
        clear.close();
        start_ = kib("VmRSS:");
        return start_ > 0;
    }
    // How far the peak rose above the memory resident at the restart.
    qint64 riseKiB() const { return kib("VmHWM:") - start_; }

  private:
    static qint64 kib(const QByteArray& field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    qint64 start_ = 0;
};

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
    // The detail after the time-out's own; for a reply that is not read on, the failure's detail.
    const char* why;
    http::HttpError::Kind kind = http::HttpError::Kind::ReceiveTimeout;
    int times = 1;  // the reply, this many times in a row (a chain of redirects)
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
    const bool timeOut = c.kind == http::HttpError::Kind::ReceiveTimeout;
    for (loopback_http::Server* to : {&server, &secure}) {
        SCOPED_TRACE(to->isTls() ? "https" : "http");
        to->enqueue(c.reply, c.times);
        const auto client = slowClient(*to);
        PeakMemory memory;
        const bool measured = memory.restart();
        QElapsedTimer clock;
        clock.start();
        const http::HttpError error = http_test::failure(*client, slowGet("/auth/user?token=t"));
        const qint64 took = clock.elapsed();
        EXPECT_EQ(error.kind(), c.kind) << error.what();
        EXPECT_EQ(error.text().toStdString(),
                  timeOut ? std::string("GET /auth/user: receive time-out (300 ms") + c.why + ")"
                          : std::string("GET /auth/user: connection failed (") + c.why + ")");
        // Counted from the request, which includes the TLS handshake: the bound is later, not earlier.
        // A reply that cannot be read on fails at once, within it.
        const milliseconds bound = c.after + kSlowReceive;
        if (timeOut) EXPECT_GE(took, bound.count() - 5) << "ended before its bound";
        EXPECT_LE(took, (bound + kSlowSlack).count());
        RecordProperty(std::string(to->isTls() ? "https" : "http") + "_ms", int(took));
        // Whatever it sent, and however fast: what the client held stayed small.
        if (measured) {
            EXPECT_LT(memory.riseKiB(), 50 * 1024)
                << "the resident peak rose by " << memory.riseKiB() << " KiB";
            RecordProperty(std::string(to->isTls() ? "https" : "http") + "_peak_rise_kib",
                           int(memory.riseKiB()));
        }
        // The client let go of the connection.
        EXPECT_TRUE(testing_support::waitUntil([&] { return to->openConnections() == 0; }, 2000ms));
    }
}

// A chunked reply's head and a two-byte body, its last chunk sent: then only trailers may follow.
const QByteArray kChunkedHead =
    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
const QByteArray kTrailer = "X-Trailer: " + QByteArray(1000, 't') + "\r\n";
// A chunk of one byte with an extension of a thousand.
const QByteArray kExtendedChunk = "1;x=" + QByteArray(996, 'e') + "\r\n{\r\n";
// A kilobyte every 62 ms: 16 KiB a second on the wire.
constexpr milliseconds kSixteenKiBPerSecond = 62ms;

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
        SlowServerCase{"StallAfterHalfTheBody", trickledBody(64 * 1024, 32 * 1024, 30s), 0ms, ""},
        // Bytes keep coming but no body: the floor counts the body's bytes, not its framing.
        SlowServerCase{"TrailerFlood",
                       Response::endless(kChunkedHead + "2\r\n{}\r\n0\r\n", kTrailer, kSixteenKiBPerSecond),
                       0ms, "; the body came at under 8 KiB/s"},
        SlowServerCase{"ChunkExtensionTrickle",
                       Response::endless(kChunkedHead, kExtendedChunk, kSixteenKiBPerSecond), 0ms,
                       "; the body came at under 8 KiB/s"},
        // As fast as the connection takes them: the framing's own limit ends it long before the floor.
        SlowServerCase{"TrailerFloodAtFullSpeed",
                       Response::endless(kChunkedHead + "2\r\n{}\r\n0\r\n", kTrailer, 0ms), 0ms,
                       "malformed reply", http::HttpError::Kind::Connection},
        // Interim heads count towards the head's limit together, and none of them ends its time.
        SlowServerCase{"InterimHeadFlood", Response::endless({}, "HTTP/1.1 100 Continue\r\n\r\n", 0ms), 0ms,
                       "malformed reply", http::HttpError::Kind::Connection},
        SlowServerCase{"InterimHeadsTrickled", Response::endless({}, "HTTP/1.1 100 Continue\r\n\r\n", 25ms),
                       0ms, "; the head came too slowly"},
        // Ten redirects in the origin, each a little inside the head's time: they share it.
        SlowServerCase{"TenSlowRedirects",
                       Response::status(302, "Found")
                           .withHeader("Location", "/auth/user?token=t")
                           .withHeaderDelay(kSlowReceive * 9 / 10),
                       0ms, "; the head came too slowly", http::HttpError::Kind::ReceiveTimeout, 11}),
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

// A write whose body reaches the server at a set rate (a slow uplink): held to the floor as it goes,
// its head's time counted once all of it arrived. The receive time-out is 1000 ms here: after the
// last byte reached the link, the few KiB it holds still take a fraction of a second to pass on.
constexpr milliseconds kUplinkReceive = 1000ms;
constexpr qint64 kUploadBytes = 256 * 1024;

struct UplinkCase {
    const char* name;
    qint64 rate;      // bytes a second that reach the server
    const char* why;  // the detail after the time-out's own; none: the write succeeds
    // A failure comes within this of the request (plus what a loaded machine adds).
    milliseconds within;
};

void PrintTo(const UplinkCase& c, std::ostream* os) {
    *os << c.name;
}

// How one request ended, and when.
struct UploadOutcome {
    std::optional<http::Response> response;
    std::optional<http::HttpError> error;
    qint64 took = -1;
};

QCoro::Task<> sendAndRecord(std::shared_ptr<http::HttpClient> client, http::Request request,
                            QElapsedTimer clock, std::shared_ptr<UploadOutcome> outcome) {
    try {
        outcome->response = co_await client->send(std::move(request));
    } catch (const http::HttpError& e) {
        outcome->error = e;
    }
    outcome->took = clock.elapsed();
}

class SlowUplink : public SlowServers, public ::testing::WithParamInterface<UplinkCase> {};

TEST_P(SlowUplink, AWriteSucceedsAtTheFloorOrFailsWithinItsBound) {
    const UplinkCase& c = GetParam();
    const auto saved = [](const loopback_http::Request&) { return Response::json(R"({"saved":true})"); };
    server.setHandler(saved);
    secure.setHandler(saved);
    // Over plain http and TLS at once: the links are slow, the machine is not.
    loopback_http::SlowLink plainLink(c.rate);
    loopback_http::SlowLink secureLink(c.rate);
    ASSERT_TRUE(plainLink.listen(server.port()));
    ASSERT_TRUE(secureLink.listen(secure.port()));
    struct Leg {
        const char* scheme;
        loopback_http::Server& server;
        loopback_http::SlowLink& link;
        std::shared_ptr<UploadOutcome> outcome = std::make_shared<UploadOutcome>();
    };
    std::array<Leg, 2> legs{Leg{"http", server, plainLink}, Leg{"https", secure, secureLink}};
    QElapsedTimer clock;
    clock.start();
    std::vector<QCoro::Task<>> running;
    for (const Leg& leg : legs) {
        http::Options options;
        options.baseUrl = leg.link.baseUrl(leg.server.isTls()) + "/api";
        options.connectTimeout = 2000ms;
        options.receiveTimeout = kUplinkReceive;
        options.extraCaCertificates = {loopback_http::TestCa::shared().caCertificate()};
        http::Request post;
        post.method = http::Method::Post;
        post.path = QStringLiteral("/auth/merit");
        post.contentType = QByteArray("application/x-www-form-urlencoded");
        post.body = QByteArray(kUploadBytes, 'p');
        running.push_back(
            sendAndRecord(http::makeQtHttpClient(options), std::move(post), clock, leg.outcome));
    }
    ASSERT_TRUE(testing_support::waitUntil(
        [&] {
            return std::all_of(legs.begin(), legs.end(), [](const Leg& l) { return l.outcome->took >= 0; });
        },
        60s));
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.scheme);
        const UploadOutcome& got = *leg.outcome;
        RecordProperty(std::string(leg.scheme) + "_ms", int(got.took));
        if (!c.why) {
            ASSERT_TRUE(got.response)
                << (got.error ? got.error->what() : "") << " after " << got.took << " ms";
            EXPECT_EQ(got.response->body["saved"], true);
            // It went at the link's pace, a few KiB held on the way aside, and went once.
            EXPECT_GE(got.took, (kUploadBytes - 16 * 1024) * 1000 / c.rate);
            ASSERT_EQ(leg.server.requestCount(), 1);
            EXPECT_EQ(leg.server.requests().at(0).body.size(), kUploadBytes);
            EXPECT_EQ(leg.link.connectionCount(), 1);
            continue;
        }
        ASSERT_TRUE(got.error) << "the write did not fail";
        EXPECT_EQ(got.error->kind(), http::HttpError::Kind::ReceiveTimeout) << got.error->what();
        EXPECT_EQ(got.error->text().toStdString(),
                  std::string("POST /api/auth/merit: receive time-out (1000 ms") + c.why + ")");
        EXPECT_GE(got.took, kUplinkReceive.count() - 5) << "ended before its bound";
        EXPECT_LE(got.took, (c.within + kSlowSlack).count());
        // What the client gave up on never reaches the server, even once the link is fast again,
        // and nothing went again.
        leg.link.setRate(1024 * 1024);
        EXPECT_TRUE(testing_support::waitUntil([&] { return leg.link.openConnections() == 0; }, 2000ms));
        EXPECT_FALSE(leg.server.waitForRequests(1, 300ms)) << "the write reached the server after it failed";
        EXPECT_EQ(leg.link.connectionCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SlowUplink,
                         ::testing::Values(
                             // 256 KiB at twice the floor: 16 s on the way, and the head's time only after.
                             UplinkCase{"ReadAtTwiceTheFloor", 2 * kFloor, nullptr, 0ms},
                             // What the link holds at first may carry the first stretch; the next one fails.
                             UplinkCase{"ReadAtHalfTheFloor", kFloor / 2,
                                        "; the request went out at under 8 KiB/s", 2 * kUplinkReceive},
                             // A few KiB go into the link's buffers, then nothing: the first stretch fails.
                             UplinkCase{"NeverRead", 0, "; the request went out at under 8 KiB/s",
                                        kUplinkReceive}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
