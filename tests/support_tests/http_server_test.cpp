// The loopback server as a real client sees it: QNetworkAccessManager over HTTP/1.1, and a raw
// socket where the exact bytes matter.
#include "loopback_http/server.h"
#include "loopback_http/test_ca.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpSocket>
#include <QTimer>

#include <cstring>
#include <memory>
#include <ostream>

using namespace std::chrono_literals;
using loopback_http::Request;
using loopback_http::Response;
using loopback_http::Server;

namespace {

// What a finished reply held, copied out so that it outlives the QNetworkReply that fetch deletes.
struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray reason;
    // Tells an empty status text from none at all; both leave `reason` empty.
    bool hasReason = false;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QList<qint64> arrivals;  // bytes available at each readyRead
    qint64 elapsedMs = 0;

    // Compares names without regard to case and returns the first match. A missing header and an
    // empty one both give an empty result.
    QByteArray header(const QByteArray& name) const {
        for (const auto& [k, v] : headers)
            if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
        return {};
    }
};

// Keeps the client from moving to HTTP/2, which has no status text; the tests compare that text.
QNetworkRequest http11(const QUrl& url) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

// Sends one request and spins the event loop until its reply finished.
Fetched fetch(QNetworkAccessManager& manager, QNetworkRequest request, const QByteArray& method = "GET",
              QIODevice* upload = nullptr, const QByteArray& body = {}) {
    Fetched out;
    QElapsedTimer clock;
    clock.start();
    // A device wins over a byte array. A null array means a request without a body, while an empty
    // but non-null one, such as QByteArray(""), still goes out as a body of length 0.
    QNetworkReply* reply = upload          ? manager.sendCustomRequest(request, method, upload)
                           : body.isNull() ? manager.sendCustomRequest(request, method)
                                           : manager.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        // The size is noted before readAll empties the buffer, so each entry is the length of one
        // arrival.
        out.arrivals.append(reply->bytesAvailable());
        out.body += reply->readAll();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the timer's context object, so the timer goes away with it and cannot fire after
    // an early return.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    // A reply that had already finished would not emit the signal again, and the loop would then
    // run until the timer.
    if (!reply->isFinished()) loop.exec();
    EXPECT_TRUE(reply->isFinished()) << "no reply within 15 s";
    out.body += reply->readAll();
    out.elapsedMs = clock.elapsed();
    out.error = reply->error();
    // Without a status line the attribute is invalid and the status becomes 0.
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    out.hasReason = reason.isValid();
    out.reason = reason.toByteArray();
    out.headers = reply->rawHeaderPairs();
    // The loop has returned, so no signal of this reply is being handled and it can be deleted
    // directly.
    delete reply;
    return out;
}

// Writes raw bytes to the server and collects what comes back until the server closes or
// `until` appears in the reply.
QByteArray exchange(const Server& server, const QByteArray& bytes, const QByteArray& until = {}) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    EXPECT_TRUE(socket.waitForConnected(5000));
    socket.write(bytes);
    QByteArray received;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        received += socket.readAll();
        if (!until.isEmpty() && received.contains(until)) loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    // A connection that the server keeps open ends the wait only here. Tests therefore ask for a
    // close, in the request or with withClose(), so as not to spend the 5 s.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    return received + socket.readAll();
}

// Gives each test a listening server of its own and a client without old connections. The manager
// is declared last and so destroyed first, before the server it talks to. If listen() fails, the
// test body does not run.
class HttpServerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(server.listen()); }
    Server server;
    QNetworkAccessManager manager;
};

// ---- status lines ----

struct StatusCase {
    int code;
    const char* reason;
    // The error Qt derives from the code; the status text has no part in it.
    QNetworkReply::NetworkError error;
};

// GoogleTest finds this overload by argument type and prints it for a failing case; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.code << " \"" << c.reason << '"';
}

class StatusLineTest : public HttpServerTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineTest, ClientSeesCodeAndStatusTextAsSent) {
    const StatusCase& c = GetParam();
    // Each case scripts the same body, the 204 too, to show that the server leaves it out there.
    server.enqueue(Response::text("body", c.code, c.reason));
    const Fetched got = fetch(manager, http11(server.url("/status")));
    EXPECT_EQ(got.error, c.error);
    EXPECT_EQ(got.status, c.code);
    EXPECT_EQ(got.reason, QByteArray(c.reason));
    // An empty status text still has to reach the client as a valid attribute.
    EXPECT_TRUE(got.hasReason);
    EXPECT_EQ(got.body, c.code == 204 ? QByteArray() : QByteArray("body"));
}

// Three cases share the code 200 with different texts, so a server that derived the text from the
// code would fail.
INSTANTIATE_TEST_SUITE_P(Table, StatusLineTest,
                         ::testing::Values(StatusCase{200, "OK", QNetworkReply::NoError},
                                           StatusCase{200, "Whatever", QNetworkReply::NoError},
                                           StatusCase{200, "", QNetworkReply::NoError},
                                           StatusCase{201, "Created", QNetworkReply::NoError},
                                           StatusCase{204, "No Content", QNetworkReply::NoError},
                                           StatusCase{404, "Not Found", QNetworkReply::ContentNotFoundError},
                                           StatusCase{500, "Server Exploded",
                                                      QNetworkReply::InternalServerError}));

TEST_F(HttpServerTest, StatusLineBytesAreExact) {
    server.enqueue(Response::text("x", 200, ""));
    server.enqueue(Response::status(204, "No Content"));
    // Both requests go out in one write. The second asks for the close that ends exchange().
    const QByteArray reply = exchange(server,
                                      "GET /a HTTP/1.1\r\nHost: x\r\n\r\n"
                                      "GET /b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // The space after the code stays even when the text is empty.
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200 \r\n")) << reply.constData();
    EXPECT_TRUE(reply.contains("\r\nContent-Length: 1\r\n")) << reply.constData();
    // Searched for within the whole output, since both replies arrive on one connection; an index
    // above 0 means that the first reply came before it.
    const qsizetype second = reply.indexOf("HTTP/1.1 204 No Content\r\n");
    ASSERT_GT(second, 0) << reply.constData();
    // A 204 carries no length and no body; the close is announced.
    EXPECT_FALSE(reply.mid(second).contains("Content-Length")) << reply.constData();
    EXPECT_TRUE(reply.mid(second).contains("Connection: close\r\n")) << reply.constData();
    // The output ends with the blank line of the second head, so no body follows it.
    EXPECT_TRUE(reply.endsWith("\r\n\r\n")) << reply.constData();
}

TEST_F(HttpServerTest, HeadersAndBodyArriveAsScripted) {
    const QByteArray json = R"({"code":200,"data":{"title":"通知"}})";
    server.enqueue(Response::json(json).withHeader("X-Trace", "abc").withHeader("Set-Cookie", "k=v"));
    const Fetched got = fetch(manager, http11(server.url("/json")));
    ASSERT_EQ(got.error, QNetworkReply::NoError);
    EXPECT_EQ(got.header("content-type"), "application/json");
    EXPECT_EQ(got.header("x-trace"), "abc");
    // size() counts bytes, as Content-Length must; each of the two Chinese characters takes three
    // in UTF-8.
    EXPECT_EQ(got.header("content-length"), QByteArray::number(json.size()));
    EXPECT_EQ(got.body, json);
}

TEST_F(HttpServerTest, ChunkedReplyIsReassembledByTheClient) {
    // 16 bytes in pieces of 5 make 5, 5, 5 and 1. The client takes the chunk framing off, so the
    // body compares equal to the original text.
    server.enqueue(Response::text("0123456789abcdef").withChunks(5, 20ms).withChunkedEncoding());
    const Fetched got = fetch(manager, http11(server.url("/chunked")));
    ASSERT_EQ(got.error, QNetworkReply::NoError);
    EXPECT_EQ(got.header("transfer-encoding"), "chunked");
    EXPECT_EQ(got.body, "0123456789abcdef");
}

// ---- what the server records ----

TEST_F(HttpServerTest, RecordsMethodRawTargetHeadersAndBody) {
    QNetworkRequest get = http11(
        QUrl::fromEncoded("/auth/discussion?page=1&type=%E6%B3%95&search=a%26b%3D%2B%25", QUrl::StrictMode));
    // The target is passed on fully encoded. Decoded, the %26 in the search value would turn into
    // a separator and the server would see other parameters.
    get.setUrl(server.url(get.url().toString(QUrl::FullyEncoded)));
    get.setRawHeader("Authorization", "Bearer tok");
    // The result is ignored: no reply is scripted, and this test looks at what the server
    // recorded.
    fetch(manager, get);

    QNetworkRequest post = http11(server.url("/auth/login"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    fetch(manager, post, "POST", nullptr, "account=20260001&password=p%26w");

    fetch(manager, http11(server.url("/auth/replies/9")), "DELETE");

    ASSERT_EQ(server.requestCount(), 3);
    // References into the list are taken after the last request, when it no longer grows.
    const Request& r0 = server.requests()[0];
    EXPECT_EQ(r0.method, "GET");
    EXPECT_EQ(r0.path(), "/auth/discussion");
    // The raw query keeps every escape as sent; the decoded view is checked separately below.
    EXPECT_EQ(r0.rawQuery(), "page=1&type=%E6%B3%95&search=a%26b%3D%2B%25");
    EXPECT_EQ(r0.query().queryItemValue("type", QUrl::FullyDecoded), QString::fromUtf8("法"));
    // %26 becomes &, %3D becomes =, %2B becomes + and %25 becomes %. Splitting comes before
    // decoding, so the & stays inside the value.
    EXPECT_EQ(r0.query().queryItemValue("search", QUrl::FullyDecoded), "a&b=+%");
    // The two spellings show that header lookup ignores case.
    EXPECT_EQ(r0.header("AUTHORIZATION"), "Bearer tok");
    EXPECT_EQ(r0.header("authorization"), "Bearer tok");
    EXPECT_EQ(r0.header("host"), "127.0.0.1:" + QByteArray::number(server.port()));
    EXPECT_FALSE(r0.hasHeader("content-type"));
    EXPECT_TRUE(r0.body.isEmpty());

    const Request& r1 = server.requests()[1];
    EXPECT_EQ(r1.method, "POST");
    EXPECT_FALSE(r1.hasQuery());
    EXPECT_EQ(r1.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r1.body, "account=20260001&password=p%26w");

    EXPECT_EQ(server.requests()[2].method, "DELETE");
    EXPECT_EQ(server.requests()[2].target, "/auth/replies/9");
}

// A device of unknown size: the client frames such a body itself (Qt 6.4 buffers it and sends a
// Content-Length; chunked framing is covered with a raw socket below).
class StreamDevice final : public QIODevice {
  public:
    // Opened here, so the device can be handed to the client as it is.
    explicit StreamDevice(QByteArray data) : data_(std::move(data)) { open(QIODevice::ReadOnly); }
    // A sequential device has no known size and no seeking, which is what makes the upload a
    // stream.
    bool isSequential() const override { return true; }
    // The base class may hold bytes it has already read ahead, so its count is added to the part
    // of data_ not yet handed out.
    qint64 bytesAvailable() const override { return data_.size() - at_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return at_ >= data_.size() && QIODevice::bytesAvailable() == 0; }

  protected:
    qint64 readData(char* out, qint64 max) override {
        // -1 reports the end of the data; 0 would mean that nothing is there at the moment and
        // more may come.
        if (at_ >= data_.size()) return -1;
        // Copies at most what is left, so at_ does not pass the end of data_.
        const qint64 n = std::min<qint64>(max, data_.size() - at_);
        std::memcpy(out, data_.constData() + at_, n);
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray data_;
    qint64 at_ = 0;
};

TEST_F(HttpServerTest, ReadsBodiesStreamedFromASequentialDevice) {
    QByteArray body;
    // The repeating alphabet makes a lost, doubled or swapped piece show in the comparison.
    for (int i = 0; i < 4000; ++i) body += char('a' + i % 26);
    server.enqueue(Response::text("stored"));
    StreamDevice device(body);
    QNetworkRequest request = http11(server.url("/upload"));
    // Asks the client to pass the data on as it reads it and not to collect the body first.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    const Fetched got = fetch(manager, request, "POST", &device);
    ASSERT_EQ(got.error, QNetworkReply::NoError);
    ASSERT_EQ(server.requestCount(), 1);
    const Request& r = server.lastRequest();
    // Either framing is accepted, since the client chooses it; the body must be the same in both
    // cases.
    EXPECT_TRUE(r.header("content-length") == QByteArray::number(body.size()) ||
                r.header("transfer-encoding") == "chunked");
    EXPECT_EQ(server.lastRequest().body, body);
}

TEST_F(HttpServerTest, ReadsChunkedBodyWithExtensionsAndTrailersFromRawSocket) {
    // The close lets exchange() return as soon as the reply is complete.
    server.enqueue(Response::text("ok").withClose());
    // The first chunk has size 4 and an extension after the semicolon, the second size 5: "Wiki"
    // and "pedia". The zero chunk ends the body, and the trailer line after it must not become
    // part of it.
    exchange(server,
             "POST /c HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
             "4;ext=1\r\nWiki\r\n5\r\npedia\r\n0\r\nX-Trailer: t\r\n\r\n");
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().body, "Wikipedia");
}

TEST_F(HttpServerTest, MalformedRequestGets400AndClose) {
    // A single word has neither target nor version. The refused request is not recorded either, so
    // requestCount() stays 0.
    const QByteArray reply = exchange(server, "NONSENSE\r\n\r\n");
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 400 Bad Request\r\n")) << reply.constData();
    EXPECT_EQ(server.requestCount(), 0);
}

// ---- keep-alive ----

TEST_F(HttpServerTest, KeepAliveServesSequentialRequestsOnOneConnection) {
    server.setHandler([](const Request& r) { return Response::text(r.path()); });
    // Each fetch ends before the next begins. Overlapping requests could make the client open
    // further connections and spoil the count below.
    for (const char* path : {"/one", "/two", "/three"}) {
        const Fetched got = fetch(manager, http11(server.url(path)));
        ASSERT_EQ(got.error, QNetworkReply::NoError);
        EXPECT_EQ(got.body, path);
    }
    ASSERT_EQ(server.requestCount(), 3);
    // Three requests but one accepted connection; the connection value stored with each request
    // confirms it.
    EXPECT_EQ(server.connectionCount(), 1);
    EXPECT_EQ(server.requests()[2].connection, server.requests()[0].connection);
}

TEST_F(HttpServerTest, PipelinedRequestsAreAnsweredInOrder) {
    // The second reply has no delay and would be ready first, but HTTP/1.1 requires replies in the
    // order of the requests.
    server.enqueue(Response::text("first").withHeaderDelay(100ms));
    server.enqueue(Response::text("second").withClose());
    const QByteArray reply = exchange(server,
                                      "GET /1 HTTP/1.1\r\nHost: x\r\n\r\n"
                                      "POST /2 HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc");
    const qsizetype first = reply.indexOf("first");
    const qsizetype second = reply.indexOf("second");
    ASSERT_GE(first, 0) << reply.constData();
    EXPECT_GT(second, first) << reply.constData();
    ASSERT_EQ(server.requestCount(), 2);
    // The second request was in the same write as the first, so its start and its 3 body bytes had
    // to be cut out of the bytes left over.
    EXPECT_EQ(server.requests()[1].body, "abc");
}

TEST_F(HttpServerTest, CloseAfterReplyMakesTheClientReconnect) {
    server.enqueue(Response::text("a").withClose());
    server.enqueue(Response::text("b"));
    EXPECT_EQ(fetch(manager, http11(server.url("/a"))).body, "a");
    EXPECT_EQ(fetch(manager, http11(server.url("/b"))).body, "b");
    ASSERT_EQ(server.requestCount(), 2);
    // The two requests came over different connections because the first one was closed.
    EXPECT_NE(server.requests()[0].connection, server.requests()[1].connection);
}

// ---- delays and time-outs ----

TEST_F(HttpServerTest, DelayBeforeHeadersTripsTheTransferTimeout) {
    // The reply would take 3 s and the client gives up after 300 ms. The limits below lie between
    // the two: at least 250 ms rules out an instant failure, under 2500 ms rules out waiting for
    // the reply.
    server.enqueue(Response::text("late").withHeaderDelay(3000ms));
    QNetworkRequest request = http11(server.url("/slow"));
    request.setTransferTimeout(300);
    const Fetched got = fetch(manager, request);
    EXPECT_EQ(got.error, QNetworkReply::OperationCanceledError);
    EXPECT_GE(got.elapsedMs, 250);
    EXPECT_LT(got.elapsedMs, 2500);
    // The request counts although its reply was given up.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(HttpServerTest, DelayShorterThanTheTimeoutIsWaitedFor) {
    server.enqueue(Response::text("on time").withHeaderDelay(300ms));
    QNetworkRequest request = http11(server.url("/slow"));
    request.setTransferTimeout(2000);
    const Fetched got = fetch(manager, request);
    ASSERT_EQ(got.error, QNetworkReply::NoError);
    EXPECT_EQ(got.body, "on time");
    // 20 ms under the scripted delay, as room for timer inaccuracy.
    EXPECT_GE(got.elapsedMs, 280);
}

TEST_F(HttpServerTest, DelaysBetweenBodyChunksArriveAsSeparatePieces) {
    // Each gap is under the time-out but their sum is over it: the time-out is per wait.
    // Each gap leaves the time-out a wide margin, so that a loaded machine does not trip it.
    server.enqueue(Response::text("aaaabbbbccccdddd").withChunks(4, 400ms));
    QNetworkRequest request = http11(server.url("/trickle"));
    request.setTransferTimeout(1000);
    const Fetched got = fetch(manager, request);
    ASSERT_EQ(got.error, QNetworkReply::NoError);
    EXPECT_EQ(got.body, "aaaabbbbccccdddd");
    // Four pieces have three gaps, 3 * 400 = 1200 ms, less 50 ms for timer inaccuracy. That is
    // also more than the 1000 ms time-out, which therefore started again with each piece.
    EXPECT_GE(got.elapsedMs, 1150);
    // At least four, since the network may split a piece further.
    EXPECT_GE(got.arrivals.size(), 4);
}

TEST_F(HttpServerTest, LongGapBetweenChunksTripsTheTransferTimeout) {
    // Two pieces of 4 bytes with a gap of 3 s, three times the time-out.
    server.enqueue(Response::text("aaaabbbb").withChunks(4, 3000ms));
    QNetworkRequest request = http11(server.url("/stall"));
    request.setTransferTimeout(1000);
    const Fetched got = fetch(manager, request);
    EXPECT_EQ(got.error, QNetworkReply::OperationCanceledError);
    // The piece that came before the gap is kept although the request failed.
    EXPECT_EQ(got.body, "aaaa");
    EXPECT_LT(got.elapsedMs, 2500);
}

// What arrives on a raw socket within `duration` of sending `bytes`, read by read, and when.
struct Arrival {
    // Counted from just before the request was written.
    qint64 ms;
    QByteArray bytes;
};
// Unlike exchange(), this keeps the reads apart with their times, and it stops after `duration`
// even if the server is still sending. The socket closes on return, which a test can use to leave
// in the middle of a reply.
QList<Arrival> readFor(const Server& server, const QByteArray& bytes, std::chrono::milliseconds duration) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.port());
    EXPECT_TRUE(socket.waitForConnected(5000));
    QElapsedTimer clock;
    clock.start();
    socket.write(bytes);
    QList<Arrival> arrivals;
    QEventLoop loop;
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        arrivals.append({clock.elapsed(), socket.readAll()});
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
    return arrivals;
}

// Content is checked on the joined bytes, since the borders between reads depend on the network.
QByteArray joined(const QList<Arrival>& arrivals) {
    QByteArray all;
    for (const Arrival& a : arrivals) all += a.bytes;
    return all;
}

TEST_F(HttpServerTest, ATrickledReplySendsItsHeadInPiecesToo) {
    server.enqueue(Response::text("0123456789").withTrickle(8, 40ms));
    // The connection stays open, so the full 3 s pass. They have to cover the whole trickle: a
    // reply of 120 bytes, for example, makes 15 pieces and 14 gaps, 560 ms.
    const QList<Arrival> got = readFor(server, "GET /slow HTTP/1.1\r\nHost: x\r\n\r\n", 3000ms);
    const QByteArray whole = joined(got);
    EXPECT_TRUE(whole.startsWith("HTTP/1.1 200 OK\r\n")) << whole.constData();
    EXPECT_TRUE(whole.endsWith("\r\n\r\n0123456789")) << whole.constData();
    ASSERT_FALSE(got.isEmpty());
    // The first read may hold one piece at most; more would mean that the head was not trickled.
    EXPECT_LE(got.first().bytes.size(), 8) << "the head came at once";
    // One piece of 8 bytes every 40 ms, from the first byte of the head to the last of the body.
    EXPECT_GE(got.last().ms - got.first().ms, (whole.size() / 8 - 1) * 40 - 5);
}

TEST_F(HttpServerTest, AReplyTheClientGivesUpOnIsToldAsCut) {
    // The client leaves after 150 ms, between the second piece and the third when one goes out
    // every 100 ms.
    server.enqueue(Response::text("0123456789").withTrickle(8, 100ms));
    server.enqueue(Response::text("whole"));
    QList<qint64> cut;
    QObject::connect(&server, &Server::replyCut, [&](const Request&, qint64 bytes) { cut.append(bytes); });
    int sent = 0;
    QObject::connect(&server, &Server::replySent, [&] { ++sent; });
    // The first piece of the head, then the client goes.
    readFor(server, "GET /slow HTTP/1.1\r\nHost: x\r\n\r\n", 150ms);
    // A complete exchange after the cut one, so that both signals have a reply to report and can
    // be told apart.
    exchange(server, "GET /whole HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // The server learns of the closed socket through its event loop, so the signal may come later
    // than the client's return.
    ASSERT_TRUE(testing_support::waitUntil([&] { return !cut.isEmpty(); }, 2000ms));
    ASSERT_EQ(cut.size(), 1);
    // A piece or two of the head, 8 bytes each: not the whole reply.
    EXPECT_GE(cut.first(), 8);
    EXPECT_LE(cut.first(), 16);
    // Two replies were started and one was sent to its end.
    EXPECT_EQ(sent, 1) << "the whole reply is no cut one";
}

TEST_F(HttpServerTest, AnEndlessHeadNeverEnds) {
    // In 600 ms a line every 30 ms gives about 20 lines. The check below asks for 8, so a slow
    // machine still passes.
    server.enqueue(Response::endlessHead("X-Padding: 0123456789", 30ms));
    const QByteArray got = joined(readFor(server, "GET /endless HTTP/1.1\r\nHost: x\r\n\r\n", 600ms));
    EXPECT_TRUE(got.startsWith("HTTP/1.1 200 OK\r\nX-Padding: 0123456789\r\n")) << got.constData();
    // A blank line would end the head.
    EXPECT_FALSE(got.contains("\r\n\r\n")) << "the head ended";
    EXPECT_GE(got.count("X-Padding: 0123456789\r\n"), 8);
}

// ---- dropped connections ----

TEST_F(HttpServerTest, DropBeforeReplyClosesWithoutAByte) {
    // On a raw socket: the network access manager would send the request again on its own.
    server.enqueue(Response::dropBeforeReply());
    // Stays in the queue. The count of 1 below shows that the dropped request used up just its own
    // entry and was not sent again.
    server.enqueue(Response::text("not for the dropped request"));
    EXPECT_EQ(exchange(server, "GET /gone HTTP/1.1\r\nHost: x\r\n\r\n"), QByteArray());
    ASSERT_EQ(server.requestCount(), 1);
    // A request is recorded even when it gets no reply.
    EXPECT_EQ(server.requests().at(0).target, "/gone");
    EXPECT_EQ(server.queued(), 1u);
}

TEST_F(HttpServerTest, DropMidBodyDeliversPartOfTheBodyThenFails) {
    // The head announces all 10 bytes but half of them follow, so the client can tell that the
    // body is incomplete.
    server.enqueue(Response::dropMidBody("0123456789", "text/plain"));
    const Fetched got = fetch(manager, http11(server.url("/cut")));
    EXPECT_EQ(got.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.header("content-length"), "10");
    EXPECT_EQ(got.body, "01234");
}

TEST_F(HttpServerTest, ServerStillAnswersAfterADrop) {
    server.enqueue(Response::dropMidBody("0123456789"));
    server.enqueue(Response::text("fine"));
    // The failure itself is covered by the test above; here it only has to happen before the next
    // request.
    fetch(manager, http11(server.url("/cut")));
    EXPECT_EQ(fetch(manager, http11(server.url("/next"))).body, "fine");
}

// ---- choosing the reply ----

TEST_F(HttpServerTest, QueueThenRoutesThenHandlerThen404) {
    // {id} stands for one path segment: ".../5" matches and ".../5/extra" does not.
    server.route("GET", "/auth/discussion/{id}", [](const Request& r) {
        return Response::json("{\"post\":\"" + r.param("id").toUtf8() + "\"}");
    });
    // The same pattern under another method is a route of its own.
    server.route("DELETE", "/auth/discussion/{id}",
                 [](const Request&) { return Response::status(200, "OK"); });
    // The slash at the end counts: "/auth/merit" without it falls through to the 404.
    server.route("POST", "/auth/merit/", [](const Request&) { return Response::text("trailing"); });
    // Takes any method and any depth below /media, and "/media" itself.
    server.route("*", "/media/*", [](const Request& r) { return Response::text("media " + r.path()); });
    // Asked when neither the queue nor a route has an answer, so its notFound() is what the 404
    // cases see.
    server.setHandler([](const Request& r) {
        if (r.path() == "/fallback") return Response::text("handler");
        return Response::notFound();
    });
    // Queued after the routes and the handler were set, yet used first: the order of precedence
    // does not depend on the order of setup.
    server.enqueue(Response::text("queued"));

    struct Case {
        QByteArray method;
        const char* target;
        int status;
        QByteArray body;
    };
    const std::vector<Case> cases = {
        {"GET", "/auth/discussion/5", 200, "queued"},  // the queue comes first, whatever the path
        {"GET", "/auth/discussion/%E4%B8%AD", 200, "{\"post\":\"中\"}"},
        {"DELETE", "/auth/discussion/5", 200, ""},
        {"POST", "/auth/merit/", 200, "trailing"},
        {"POST", "/auth/merit", 404, "no scripted response for this request"},
        {"GET", "/auth/discussion/5/extra", 404, "no scripted response for this request"},
        {"PUT", "/media/a/b.mp4", 200, "media /media/a/b.mp4"},
        {"GET", "/media", 200, "media /media"},
        {"GET", "/fallback?x=1", 200, "handler"},
        {"GET", "/nowhere", 404, "no scripted response for this request"},
    };
    // The order of the cases matters. The first one uses up the queued reply, so the later ones
    // reach the routes and the handler.
    for (const Case& c : cases) {
        // QByteArray("") is empty but not null, so fetch() sends a POST with an empty body; the
        // null array gives the other methods no body.
        const Fetched got = fetch(manager, http11(server.url(c.target)), c.method, nullptr,
                                  c.method == "POST" ? QByteArray("") : QByteArray());
        EXPECT_EQ(got.status, c.status) << c.method.constData() << ' ' << c.target;
        EXPECT_EQ(got.body, c.body) << c.method.constData() << ' ' << c.target;
    }
    // One recorded request for each case, so the client repeated none of them.
    ASSERT_EQ(server.requestCount(), int(cases.size()));
    // The parameter arrives decoded, although the target carried it as %E4%B8%AD.
    EXPECT_EQ(server.requests()[1].param("id"), QString::fromUtf8("中"));
}

TEST_F(HttpServerTest, RequestsMayBeAwaited) {
    server.enqueue(Response::text("x"));
    QNetworkReply* reply = manager.get(http11(server.url("/wait")));
    // The reply object is not waited for; it is enough that the request reached the server.
    EXPECT_TRUE(server.waitForRequests(1, 5000ms));
    EXPECT_EQ(server.lastRequest().target, "/wait");
    // No second request is made, so this wait has to run out and report false.
    EXPECT_FALSE(server.waitForRequests(2, 100ms));
    delete reply;
}

// ---- held, delayed and compressed replies ----

TEST_F(HttpServerTest, AHeldReplyGoesOutOnceItsGateOpens) {
    // Shared by this test and both scripted replies, so it lasts as long as any of them needs it.
    auto gate = std::make_shared<loopback_http::ReplyGate>();
    server.enqueue(Response::text("held").heldBy(gate));
    server.enqueue(Response::text("after").heldBy(gate));
    std::unique_ptr<QNetworkReply> reply(manager.get(http11(server.url("/held"))));
    // The request must have arrived before the gate is examined, otherwise there is no held reply
    // to count.
    ASSERT_TRUE(server.waitForRequests(1, 5000ms));
    QEventLoop loop;
    // Gives a reply that was not held time to arrive, so that the check below means something.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_FALSE(reply->isFinished());
    // The second reply names the same gate but is still in the queue, so it does not count as
    // waiting.
    EXPECT_EQ(gate->waiting(), 1);
    gate->open();
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    // Skips the loop if the reply is already complete, since its signal would not come again.
    if (!reply->isFinished()) loop.exec();
    EXPECT_EQ(reply->readAll(), "held");
    EXPECT_EQ(gate->waiting(), 0);
    // Once open, a gate holds nothing back.
    EXPECT_EQ(fetch(manager, http11(server.url("/after"))).body, "after");
}

TEST_F(HttpServerTest, EveryReplyWaitsTheServersDelay) {
    // The server's delay and the reply's own add up to 400 ms. The limit of 380 ms would not be
    // met if just the longer one, 300 ms, applied.
    server.setReplyDelay(300ms);
    server.enqueue(Response::text("far").withHeaderDelay(100ms));
    const Fetched got = fetch(manager, http11(server.url("/far")));
    EXPECT_EQ(got.body, "far");
    EXPECT_GE(got.elapsedMs, 380);
}

TEST_F(HttpServerTest, APathDelayHoldsBackOnlyTheRepliesOfItsPaths) {
    server.addPathDelay("/catalogue/", 400ms);
    server.setHandler([](const loopback_http::Request& r) { return Response::text(r.path()); });
    const Fetched slow = fetch(manager, http11(server.url("/catalogue/api?scope=1")));
    // Contains "/catalogue/" but does not begin with it, so it must not be delayed.
    const Fetched quick = fetch(manager, http11(server.url("/college/catalogue/")));
    EXPECT_EQ(slow.body, "/catalogue/api");
    EXPECT_GE(slow.elapsedMs, 380);
    EXPECT_EQ(quick.body, "/college/catalogue/");
    EXPECT_LT(quick.elapsedMs, 380) << "the path must begin with the prefix";
}

TEST_F(HttpServerTest, CompressesTextAndJsonForClientsThatAcceptGzipAndCountsTheBytes) {
    server.setCompression(true);
    // 2000 equal characters shrink to far less than the head and body of an uncoded reply, so the
    // size alone shows whether compression took place.
    const QByteArray body = QByteArray("{\"data\":\"") + QByteArray(2000, 'x') + "\"}";
    struct Case {
        const char* name;
        Response reply;
        // An empty value means that the request carries no Accept-Encoding header.
        QByteArray accept;
        // Whether the reply is expected to be compressed.
        bool coded;
    } cases[] = {
        {"json, gzip accepted", Response::json(body), "gzip, deflate", true},
        {"text, gzip accepted", Response::text(body), "gzip", true},
        {"json, nothing accepted", Response::json(body), "", false},
        {"json, identity asked for", Response::json(body), "identity", false},
        {"a picture", Response::withContentType("image/png", body), "gzip", false},
        {"coded already", Response::json(body).withHeader("Content-Encoding", "br"), "gzip", false},
    };
    // No reply has this size, so a signal that did not come cannot look like a match.
    qint64 sentBytes = -1;
    QObject::connect(&server, &Server::replySent, [&](const Request&, qint64 bytes) { sentBytes = bytes; });
    for (Case& c : cases) {
        server.enqueue(c.reply.withClose());
        // bytesSent() adds up over all replies, so each case compares the difference.
        const qint64 before = server.bytesSent();
        QByteArray request = "GET /x HTTP/1.1\r\nHost: h\r\n";
        if (!c.accept.isEmpty()) request += "Accept-Encoding: " + c.accept + "\r\n";
        const QByteArray got = exchange(server, request + "\r\n");
        EXPECT_EQ(got.contains("Content-Encoding: gzip"), c.coded) << c.name;
        // An uncoded reply is larger than the body because the head is added to it; a coded one is
        // smaller even with its head.
        EXPECT_EQ(got.size() < body.size(), c.coded) << c.name;
        // The count covers the bytes on the wire, head included and after compression, and the
        // signal reports the same number.
        EXPECT_EQ(server.bytesSent() - before, got.size()) << c.name;
        EXPECT_EQ(sentBytes, got.size()) << c.name;
    }
}

// ---- TLS ----

class TlsServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            // Points to the shared instance, which the fixture does not own.
            ca = &loopback_http::TestCa::shared();
        } catch (const loopback_http::TestCaError& e) {
            // FAIL() returns from SetUp, so the null pointer is not used below and the test body
            // does not run.
            FAIL() << e.what();
        }
        ASSERT_TRUE(server.listen(ca->serverIdentity()));
    }
    const loopback_http::TestCa* ca = nullptr;
    Server server;
};

TEST_F(TlsServerTest, ClientThatTrustsTheTestCaGetsTheReply) {
    QNetworkAccessManager manager;
    server.enqueue(Response::json("{}", 200, "Whatever"));
    QNetworkRequest request = http11(server.url("/secure"));
    EXPECT_TRUE(server.url().toString().startsWith("https://127.0.0.1:"));
    // Trust is set on this request alone; neither the manager nor the application's default
    // configuration changes.
    request.setSslConfiguration(ca->trustingConfiguration());
    const Fetched got = fetch(manager, request);
    ASSERT_EQ(got.error, QNetworkReply::NoError);
    EXPECT_EQ(got.reason, "Whatever");
    ASSERT_EQ(server.requestCount(), 1);
    // The server marks the request as having come over TLS.
    EXPECT_TRUE(server.lastRequest().tls);
}

TEST_F(TlsServerTest, CaCertificateAddedByHandAlsoWorks) {
    QNetworkAccessManager manager;
    server.enqueue(Response::text("ok"));
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    // Replaces the whole list of trusted certificates, so the test CA is then the only one.
    config.setCaCertificates({ca->caCertificate()});
    QNetworkRequest request = http11(server.url("/secure"));
    request.setSslConfiguration(config);
    EXPECT_EQ(fetch(manager, request).body, "ok");
    EXPECT_TRUE(ca->caCertificate().isSelfSigned());
    // The server certificate is issued by the CA and not by itself, so the client has to follow
    // the chain to trust it.
    EXPECT_EQ(ca->serverCertificate().issuerDisplayName(), "Loopback Test CA");
}

TEST_F(TlsServerTest, ClientWithDefaultTrustRefusesTheServer) {
    QNetworkAccessManager manager;
    server.enqueue(Response::text("should not be read"), 3);
    // No TLS configuration is set, so the client knows nothing of the test CA and ends the
    // handshake.
    const Fetched got = fetch(manager, http11(server.url("/secure")));
    EXPECT_EQ(got.error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(got.body.isEmpty());
    // The handshake comes before any HTTP, so no request reached the server.
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(TlsServerTest, PlainHttpToATlsServerGetsNoReply) {
    QNetworkAccessManager manager;
    server.enqueue(Response::text("no"), 3);
    QUrl url = server.url("/plain");
    // Host and port stay the same; just the protocol changes.
    url.setScheme("http");
    const Fetched got = fetch(manager, http11(url));
    // The kind of error is left open, since what matters is that the client gets no usable reply.
    EXPECT_NE(got.error, QNetworkReply::NoError);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST(PlainOrTlsServerTest, OnePortServesTlsAndPlainHttp) {
    const auto& ca = loopback_http::TestCa::shared();
    Server server;
    ASSERT_TRUE(server.listen(ca.serverIdentity(), 0, loopback_http::TlsMode::PlainOrTls));
    // The body tells which way the server saw the request come in, so each client call checks both
    // ends.
    server.setHandler([](const Request& r) { return Response::text(r.tls ? "secure" : "plain"); });
    // Without further choice the address is the plain one in this mode.
    EXPECT_EQ(server.url("/x").scheme(), "http");

    QNetworkAccessManager manager;
    // The argument of baseUrl() picks the scheme: true for https, false for http.
    QNetworkRequest secure = http11(QUrl(server.baseUrl(true) + "/x"));
    secure.setSslConfiguration(ca.trustingConfiguration());
    EXPECT_EQ(fetch(manager, secure).body, "secure");
    EXPECT_EQ(fetch(manager, http11(QUrl(server.baseUrl(false) + "/x"))).body, "plain");
    ASSERT_EQ(server.requestCount(), 2);
    // The recorded flag belongs to each request, since one server holds both kinds of connection.
    EXPECT_TRUE(server.requests()[0].tls);
    EXPECT_FALSE(server.requests()[1].tls);
}

}  // namespace
