// Decoding compressed bodies as their bytes arrive: what each coding gives, whole and in pieces of
// one byte, and where a body that is too large or not of its coding stops.
#include "platform/http/content_coding.h"

#include "loopback_http/compression.h"

#include <gtest/gtest.h>

#include <optional>

namespace wire = platform::http::wire;
using Status = wire::Inflater::Status;
using loopback_http::compressed;

namespace {

// A body of many kinds of bytes, some of them repeating: it compresses, but not to nothing.
QByteArray sampleBody() {
    QByteArray body;
    for (int i = 0; i < 5000; ++i) body += "{\"id\":" + QByteArray::number(i * 7919 % 10007) + ",\"t\":\"公告\"},";
    return body;
}

struct Outcome {
    Status status = Status::Ok;
    QByteArray out;
    bool ended = false;
};

// Feeds `coded` to a decoder in pieces of `step` bytes (all at once for 0), stopping at a failure.
Outcome decode(wire::Coding coding, const QByteArray& coded, qsizetype step, qint64 limit = 1 << 30) {
    wire::Inflater inflater(coding, limit);
    Outcome outcome;
    const qsizetype piece = step == 0 ? std::max<qsizetype>(coded.size(), 1) : step;
    for (qsizetype at = 0; at < coded.size() && outcome.status == Status::Ok; at += piece)
        outcome.status = inflater.feed(coded.constData() + at, std::min(piece, coded.size() - at), outcome.out);
    outcome.ended = inflater.ended();
    return outcome;
}

TEST(ContentCoding, CodingsAreReadFromTheHeaderValues) {
    struct Case {
        QList<QByteArray> values;
        wire::Coding coding;
    } cases[] = {
        {{}, wire::Coding::Identity},
        {{"identity"}, wire::Coding::Identity},
        {{"gzip"}, wire::Coding::Gzip},
        {{"X-Gzip"}, wire::Coding::Gzip},
        {{" Deflate "}, wire::Coding::Deflate},
        {{"identity, gzip"}, wire::Coding::Gzip},
        {{"br"}, wire::Coding::Unknown},
        {{"gzip, gzip"}, wire::Coding::Unknown},
        {{"deflate", "gzip"}, wire::Coding::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(c.coding, wire::codingOf(c.values)) << c.values.join('|').constData();
}

struct CodedCase {
    const char* name;
    wire::Coding coding;
    loopback_http::Coding made;
    bool checked;  // the data carries a check of what it holds (gzip and zlib do, raw deflate not)
};

void PrintTo(const CodedCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryCoding : public ::testing::TestWithParam<CodedCase> {};

TEST_P(EveryCoding, DecodesWholeAndInPiecesOfOneByte) {
    const QByteArray body = sampleBody();
    const QByteArray coded = compressed(body, GetParam().made);
    ASSERT_LT(coded.size(), body.size() / 2);
    for (const qsizetype step : {qsizetype(0), qsizetype(1), qsizetype(777)}) {
        SCOPED_TRACE(step);
        const Outcome outcome = decode(GetParam().coding, coded, step);
        EXPECT_EQ(outcome.status, Status::Ok);
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.out, body);
    }
}

TEST_P(EveryCoding, StopsAtTheFirstBytePastTheLimit) {
    const QByteArray body = sampleBody();
    const QByteArray coded = compressed(body, GetParam().made);
    EXPECT_EQ(decode(GetParam().coding, coded, 0, body.size()).status, Status::Ok);
    for (const qsizetype step : {qsizetype(0), qsizetype(64)}) {
        const Outcome over = decode(GetParam().coding, coded, step, body.size() - 1);
        EXPECT_EQ(over.status, Status::TooLarge) << step;
        EXPECT_LE(over.out.size(), body.size() - 1) << "nothing past the limit is kept";
    }
}

TEST_P(EveryCoding, DataThatIsNotOfTheCodingIsCorrupt) {
    const QByteArray coded = compressed(sampleBody(), GetParam().made);
    QByteArray flipped = coded;
    for (qsizetype i = coded.size() / 3; i < coded.size() / 3 + 8; ++i) flipped[i] = char(flipped[i] ^ 0x5a);
    struct Case {
        const char* name;
        QByteArray bytes;
        bool corrupt;  // false: it reads as a body that has not ended yet
        bool applies;
    } cases[] = {
        // Raw deflate data has no check: changed bytes may decode to other bytes.
        {"flipped", flipped, true, GetParam().checked},
        // Without a header to tell it from plain text, text may read as raw deflate data.
        {"text", QByteArray("{\"code\":200,\"message\":\"not compressed at all\"}"), true,
         GetParam().coding == wire::Coding::Gzip},
        {"trailing bytes", coded + "xyz", true, true},
        {"cut short", coded.left(coded.size() - 6), false, true},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        const Outcome outcome = decode(GetParam().coding, c.bytes, 0);
        if (c.corrupt) {
            EXPECT_EQ(outcome.status, Status::Corrupt) << c.name;
        } else {
            EXPECT_EQ(outcome.status, Status::Ok) << c.name;
            EXPECT_FALSE(outcome.ended) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCoding,
                         ::testing::Values(CodedCase{"Gzip", wire::Coding::Gzip, loopback_http::Coding::Gzip, true},
                                           CodedCase{"Deflate", wire::Coding::Deflate, loopback_http::Coding::Zlib,
                                                     true},
                                           CodedCase{"RawDeflate", wire::Coding::Deflate,
                                                     loopback_http::Coding::RawDeflate, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bomb: a few kilobytes that would inflate to a gigabyte are refused after the limit's worth.
TEST(ContentCoding, ABombStopsAtTheLimitNotAtItsEnd) {
    const QByteArray zeros(4 << 20, '\0');
    const QByteArray coded = compressed(zeros, loopback_http::Coding::Gzip);
    ASSERT_LT(coded.size(), 10 * 1024);
    wire::Inflater inflater(wire::Coding::Gzip, 1 << 20);
    QByteArray out;
    EXPECT_EQ(inflater.feed(coded.constData(), coded.size(), out), Status::TooLarge);
    EXPECT_LE(out.size(), 1 << 20);
    // Nothing more is decoded afterwards.
    EXPECT_EQ(inflater.feed(coded.constData(), coded.size(), out), Status::Corrupt);
    EXPECT_LE(out.size(), 1 << 20);
}

}  // namespace
