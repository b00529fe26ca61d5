// The bytes of an exchange: the request head the client writes and how it reads replies,
// whole and in pieces of one byte.
#include "platform/http/wire.h"

#include <gtest/gtest.h>

#include <optional>

namespace wire = platform::http::wire;
using Progress = wire::ReplyReader::Progress;

namespace {

// One row of the request table: what the caller passes to requestHead and the exact bytes it must
// return. Only the head is compared; the body counts through its length alone.
struct HeadCase {
    const char* name;
    QByteArray method;
    const char* url;
    QList<wire::Header> headers;
    // Absent is not the same as empty for every method: without a body a POST still writes
    // Content-Length: 0, while the GET and DELETE rows expect no length line.
    std::optional<QByteArray> body;
    QByteArray head;
    // Comes last and has a default so that a row can leave it out. The rows that do so expect the
    // target to begin with the path, not with the scheme and host.
    wire::Route route = {};
};

// An HTTP proxy at proxy.example:3128, with or without credentials.
wire::Route forwardedBy(const QString& user = {}, const QString& password = {}) {
    // With an empty user the expected head has no Proxy-Authorization line; with a user and a
    // password it has one, placed after Host and before Content-Length.
    return {wire::Route::Kind::Forward,
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 3128, user, password)};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HeadCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it ties the test body below to the table, and both must use this name.
class RequestHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(RequestHead, HostTargetHeadersAndLength) {
    const HeadCase& c = GetParam();
    // StrictMode makes a malformed address an invalid QUrl instead of a repaired one, so a typing
    // error in a row can't pass unnoticed. Both sides become std::string so that a mismatch is
    // printed as readable text; the comparison is still byte for byte.
    EXPECT_EQ(wire::requestHead(c.method, QUrl::fromEncoded(c.url, QUrl::StrictMode), c.headers, c.body, c.route)
                  .toStdString(),
              c.head.toStdString());
}

// Host leaves out the port when it is the scheme's own, as with :80 on http, and keeps it
// otherwise, as with :8080. The caller's headers follow Host in the order given, and
// Content-Length ends the list. It counts the body's bytes as sent: a=1&b=%E4%B8%AD is 6 plain
// characters and 9 of escapes, which makes 15. The last lambda turns the row's name into the
// test's name, so names must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RequestHead,
    ::testing::Values(
        HeadCase{"GetKeepsTheQueryAndDropsTheFragment",
                 "GET",
                 "http://h.example:8080/api/x?a=1&b=%2F#top",
                 {},
                 std::nullopt,
                 "GET /api/x?a=1&b=%2F HTTP/1.1\r\nHost: h.example:8080\r\n\r\n"},
        HeadCase{"PostWithoutBodyStatesItsLength",
                 "POST",
                 "https://h.example/api/auth/refresh",
                 {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}},
                 std::nullopt,
                 "POST /api/auth/refresh HTTP/1.1\r\nHost: h.example\r\nAuthorization: Bearer t\r\n"
                 "Content-Type: application/json\r\nContent-Length: 0\r\n\r\n"},
        HeadCase{"FormPost",
                 "POST",
                 "http://127.0.0.1:80/api/auth/login",
                 {},
                 QByteArray("a=1&b=%E4%B8%AD"),
                 "POST /api/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 15\r\n\r\n"},
        HeadCase{"DeleteWithoutBodyHasNoLength",
                 "DELETE",
                 "https://h.example:8443/api/auth/merit_item/3",
                 {},
                 std::nullopt,
                 "DELETE /api/auth/merit_item/3 HTTP/1.1\r\nHost: h.example:8443\r\n\r\n"},
        // Escaped dot segments arrive decoded from the address; they leave escaped again.
        HeadCase{"SegmentsOfDotsStayEscaped",
                 "GET",
                 "http://h.example/api/%2E%2E/x/%2E/y/.../v1.2/a..b",
                 {},
                 std::nullopt,
                 "GET /api/%2E%2E/x/%2E/y/.../v1.2/a..b HTTP/1.1\r\nHost: h.example\r\n\r\n"},
        HeadCase{"EmptyPathIsTheRoot",
                 "GET",
                 "http://h.example",
                 {},
                 std::nullopt,
                 "GET / HTTP/1.1\r\nHost: h.example\r\n\r\n"},
        HeadCase{"Ipv6HostInBrackets",
                 "GET",
                 "http://[::1]:9/x",
                 {},
                 std::nullopt,
                 "GET /x HTTP/1.1\r\nHost: [::1]:9\r\n\r\n"},
        HeadCase{"UserInformationStaysHome",
                 "GET",
                 "http://user:pw@h.example/x",
                 {},
                 std::nullopt,
                 "GET /x HTTP/1.1\r\nHost: h.example\r\n\r\n"},
        // Not resolved: QUrl cannot tell "." from "%2E", so both leave escaped.
        HeadCase{"PathSentUnresolved",
                 "GET",
                 "http://h.example/a/./b/../x%2Fy%20z",
                 {},
                 std::nullopt,
                 "GET /a/%2E/b/%2E%2E/x%2Fy%20z HTTP/1.1\r\nHost: h.example\r\n\r\n"},
        // A forwarding proxy is given the whole address, escaped as the origin would get it.
        HeadCase{"ForwardedNamesTheWholeAddress",
                 "GET",
                 "http://h.example:8080/api/%2E%2E/x?a=%2F#top",
                 {},
                 std::nullopt,
                 "GET http://h.example:8080/api/%2E%2E/x?a=%2F HTTP/1.1\r\nHost: h.example:8080\r\n\r\n",
                 forwardedBy()},
        HeadCase{"ForwardedCarriesTheProxyCredentials",
                 "POST",
                 "http://h.example/api/auth/login",
                 {},
                 QByteArray("a=1"),
                 "POST http://h.example/api/auth/login HTTP/1.1\r\nHost: h.example\r\n"
                 "Proxy-Authorization: Basic dXNlcjpww6Y6cw==\r\nContent-Length: 3\r\n\r\n",
                 forwardedBy("user", "pæ:s")},
        // Through a tunnel the origin gets the request as if there were no proxy.
        HeadCase{"TunnelledAsDirect",
                 "GET",
                 "https://h.example/x",
                 {},
                 std::nullopt,
                 "GET /x HTTP/1.1\r\nHost: h.example\r\n\r\n",
                 {wire::Route::Kind::Tunnel,
                  QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("proxy.example"), 3128, "u", "p")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Route, LoopbackIsReachedWithoutAProxy) {
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.8.9.10", "::1"})
        EXPECT_TRUE(wire::isLoopbackHost(QString::fromLatin1(host))) << host;
    // Near misses: a name that merely begins with localhost, the first address past the 127 block,
    // the IPv6 address next to ::1, and an empty host.
    for (const char* host : {"h.example", "localhost.example", "10.0.0.1", "128.0.0.1", "::2", ""})
        EXPECT_FALSE(wire::isLoopbackHost(QString::fromLatin1(host))) << host;
}

TEST(RequestHeaders, NothingThatCouldEndTheHeadEarlyFits) {
    // The accepted case comes first: a check that refused everything would pass the loop below.
    EXPECT_TRUE(
        wire::headersFit({{"Authorization", "Bearer a.b-c_d"}, {"Content-Type", "application/json"}}));
    // Each header is tried alone, so a failure names the one that got through. A line end in a
    // value would start a header of its own, and a lone line feed is enough for that. A name may
    // not be empty or hold a blank or a colon. The array with the zero byte is given its length,
    // 3, because a QByteArray built from the literal alone would stop after the a.
    for (const wire::Header& bad :
         {wire::Header{"Authorization", "Bearer t\r\nX-Evil: 1"}, wire::Header{"Authorization", "Bearer t\n"},
          wire::Header{"X", QByteArray("a\0b", 3)}, wire::Header{"X-A: b", "c"}, wire::Header{"X A", "c"},
          wire::Header{"", "c"}})
        EXPECT_FALSE(wire::headersFit({bad})) << bad.first.toStdString() << ": " << bad.second.toStdString();
}

// One row of the reply table: the bytes a server sends and what the reader must make of them. The
// fields from code onwards are checked only when progress is Complete, so the other rows leave
// them at their defaults.
struct WireReplyCase {
    const char* name;
    QByteArray bytes;
    bool closeAfter;  // the server closes the connection after the bytes
    // The state after the last byte, or after the close if the row has one. A reply cut short
    // stays at NeedMore even then, which sets it apart from a Malformed one.
    Progress progress;
    int code = 0;
    QByteArray reason;
    QByteArray body;
    // True needs all of this at once: HTTP/1.1, an end that doesn't depend on the close, no
    // Connection: close, and no bytes left over behind the reply.
    bool reusable = false;
};

void PrintTo(const WireReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyReading : public ::testing::TestWithParam<WireReplyCase> {};

// Runs each row twice, since the network may split a reply anywhere, even between a carriage
// return and its line feed. Both passes must end with the same result.
TEST_P(ReplyReading, WholeOrByteByByte) {
    const WireReplyCase& c = GetParam();
    for (const bool bytewise : {false, true}) {
        SCOPED_TRACE(bytewise ? "byte by byte" : "in one piece");
        // A reader carries its state from one feed to the next, so each pass needs a new one.
        wire::ReplyReader reader;
        Progress progress = Progress::NeedMore;
        if (bytewise) {
            // Only the last result is kept, so Complete and Malformed must hold when more bytes
            // arrive. With a length of 2 and the bytes okHTTP, the reply is complete at the k; the
            // four feeds after it must still return Complete, yet leave the connection not
            // reusable.
            for (qsizetype i = 0; i < c.bytes.size(); ++i) progress = reader.feed(c.bytes.mid(i, 1));
        } else {
            progress = reader.feed(c.bytes);
        }
        // The close is reported only to a reader that still waits. It completes a body with no
        // stated length, but not one that has 5 of its 10 bytes.
        if (c.closeAfter && progress == Progress::NeedMore) progress = reader.closed();
        // A mismatch ends the test here, so if the whole piece fails, the pass by single bytes
        // isn't run.
        ASSERT_EQ(progress, c.progress);
        if (progress != Progress::Complete) continue;
        EXPECT_EQ(reader.reply().statusCode, c.code);
        EXPECT_EQ(reader.reply().reason, c.reason);
        EXPECT_EQ(reader.reply().body, c.body);
        EXPECT_EQ(reader.connectionReusable(), c.reusable);
    }
}

// The large rows are sized around the limits. In ManySmallChunks each chunk takes 8 bytes for 3 of
// body, so 20000 of them carry 100,000 bytes of framing for 60,000 of body; the excess of about
// 40,000 is under 65,536. In ChunkExtensionsPastTheFramingLimit 70 chunks bring 1004 bytes of
// framing each, 70,280 in all, for a body of 70. The 3000 interim heads are 25 bytes each, so they
// come to 75,000 although each is tiny. When changing a limit, work these counts out again, or a
// row may stop reaching it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReplyReading,
    ::testing::Values(
        WireReplyCase{"FixedLength", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false,
                  Progress::Complete, 200, "OK", "hello", true},
        WireReplyCase{
            "ChunkedWithExtensionAndTrailer",
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=y\r\nhello\r\n6\r\n world\r\n0\r\n"
            "X-Trailer: 1\r\n\r\n",
            false, Progress::Complete, 200, "OK", "hello world", true},
        WireReplyCase{"BodyToTheClose", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nabc", true,
                  Progress::Complete, 200, "OK", "abc", false},
        WireReplyCase{"InterimReplySkipped",
                  "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\n{}", false,
                  Progress::Complete, 201, "Created", "{}", true},
        WireReplyCase{"NoContentHasNoBody", "HTTP/1.1 204 No Content\r\n\r\n", false, Progress::Complete, 204,
                  "No Content", "", true},
        WireReplyCase{"EmptyReasonAfterTheBlank", "HTTP/1.1 200 \r\nContent-Length: 0\r\n\r\n", false,
                  Progress::Complete, 200, "", "", true},
        WireReplyCase{"NoReasonNoBlank", "HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", false, Progress::Complete,
                  200, "", "", true},
        WireReplyCase{"ReasonWithBlanksKept", "HTTP/1.1 404 Not Found \r\nContent-Length: 0\r\n\r\n", false,
                  Progress::Complete, 404, "Not Found ", "", true},
        WireReplyCase{"BareLineFeeds", "HTTP/1.1 200 OK\nContent-Length: 2\n\nok", false, Progress::Complete, 200,
                  "OK", "ok", true},
        WireReplyCase{"SameLengthTwice", "HTTP/1.1 200 OK\r\nContent-Length: 2, 2\r\n\r\nok", false,
                  Progress::Complete, 200, "OK", "ok", true},
        WireReplyCase{"ConnectionCloseIsNotKept",
                  "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok", false,
                  Progress::Complete, 200, "OK", "ok", false},
        WireReplyCase{"Http10IsNotKept", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", false,
                  Progress::Complete, 200, "OK", "ok", false},
        WireReplyCase{"BytesAfterTheReplyAreNotKept", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP", false,
                  Progress::Complete, 200, "OK", "ok", false},
        WireReplyCase{"CutShortBody", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n01234", true,
                  Progress::NeedMore},
        WireReplyCase{"CutShortHead", "HTTP/1.1 200 OK\r\nContent-Len", true, Progress::NeedMore},
        WireReplyCase{"CutShortChunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", true,
                  Progress::NeedMore},
        WireReplyCase{"NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", false, Progress::Malformed},
        WireReplyCase{"CodeNotANumber", "HTTP/1.1 2x0 OK\r\n\r\n", false, Progress::Malformed},
        WireReplyCase{"HeaderWithoutColon", "HTTP/1.1 200 OK\r\nbroken\r\n\r\n", false, Progress::Malformed},
        WireReplyCase{"ContinuationFirst", "HTTP/1.1 200 OK\r\n folded\r\n\r\n", false, Progress::Malformed},
        WireReplyCase{"LengthsDisagree", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok",
                  false, Progress::Malformed},
        WireReplyCase{"NegativeLength", "HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false,
                  Progress::Malformed},
        WireReplyCase{"ChunkSizeNotHex", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false,
                  Progress::Malformed},
        WireReplyCase{"CarriageReturnInsideTheStatusLine",
                  "HTTP/1.1 200 OK\rX-Injected: 1\r\nContent-Length: 0\r\n\r\n", false, Progress::Malformed},
        WireReplyCase{"CarriageReturnInsideAHeader", "HTTP/1.1 200 OK\r\nX-A: 1\rX-B: 2\r\nContent-Length: 0\r\n\r\n",
                  false, Progress::Malformed},
        WireReplyCase{"HeadTooLarge", "HTTP/1.1 200 OK\r\nX-Big: " + QByteArray(70 * 1024, 'a') + "\r\n\r\n",
                  false, Progress::Malformed},
        // The interim heads and the final one share the head's limit.
        WireReplyCase{"InterimHeadsPastTheHeadLimit",
                  QByteArray("HTTP/1.1 100 Continue\r\n\r\n").repeated(3000) +
                      "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n",
                  false, Progress::Malformed},
        // Framing may outweigh the body by 64 KiB: many small chunks pass, a flood around none does not.
        WireReplyCase{"ManySmallChunks",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                      QByteArray("3\r\nabc\r\n").repeated(20000) + "0\r\n\r\n",
                  false, Progress::Complete, 200, "OK", QByteArray("abc").repeated(20000), true},
        WireReplyCase{"TrailersPastTheFramingLimit",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n" +
                      QByteArray("X-Trailer: " + QByteArray(1000, 't') + "\r\n").repeated(70) + "\r\n",
                  false, Progress::Malformed},
        WireReplyCase{"ChunkExtensionsPastTheFramingLimit",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                      QByteArray("1;x=" + QByteArray(996, 'e') + "\r\n{\r\n").repeated(70) + "0\r\n\r\n",
                  false, Progress::Malformed},
        // A chunk's data is followed by a line end and nothing else, however long it goes on.
        WireReplyCase{"ChunkDataNotEndedByALineEnd",
                  "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhelloXY", false,
                  Progress::Malformed}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers how headers are stored and found, which the reply table doesn't look at.
TEST(ReplyHeaders, FoldedValuesJoinAndLookupIgnoresCase) {
    wire::ReplyReader reader;
    // The second line of X-Note starts with a tab and a blank; the line end and both of these
    // become a single blank in the joined value. An assertion, because the headers are worth
    // reading only from a complete reply.
    ASSERT_EQ(reader.feed("HTTP/1.1 200 OK\r\nX-Note: one\r\n\t two\r\ncontent-type: application/json\r\n"
                          "Content-Length: 0\r\n\r\n"),
              Progress::Complete);
    // Case is ignored in both directions: here the reply has capitals and the question none, and
    // in the next line it is the other way round.
    EXPECT_EQ(reader.reply().header("x-note"), "one two");
    EXPECT_EQ(reader.reply().header("Content-Type"), "application/json");
    // A missing header reads as an empty value. QByteArray compares null and empty as equal, so
    // this doesn't tell a missing header from one sent empty.
    EXPECT_EQ(reader.reply().header("Location"), QByteArray());
}

}  // namespace
