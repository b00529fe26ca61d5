// Decoding compressed reply bodies from arbitrary bytes, as a connection delivers them: the outcome
// does not depend on how the bytes are split into reads, and nothing past the limit is kept.
//
// Input: one byte giving the coding (bit 0: gzip or deflate) and the size of the reads (the other
// bits, 0 for all at once), then the coded body. The limit is 64 KiB.

#include "platform/http/content_coding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

namespace wire = platform::http::wire;

constexpr qint64 kLimit = 64 * 1024;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Decoded {
    wire::Inflater::Status status = wire::Inflater::Status::Ok;
    QByteArray out;
    bool ended = false;
};

Decoded decode(wire::Coding coding, const QByteArray& bytes, qsizetype step) {
    wire::Inflater inflater(coding, kLimit);
    Decoded d;
    const qsizetype piece = step == 0 ? std::max<qsizetype>(bytes.size(), 1) : step;
    for (qsizetype at = 0; at < bytes.size() && d.status == wire::Inflater::Status::Ok; at += piece)
        d.status = inflater.feed(bytes.constData() + at, std::min(piece, bytes.size() - at), d.out);
    d.ended = inflater.ended();
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const wire::Coding coding = data[0] & 1 ? wire::Coding::Deflate : wire::Coding::Gzip;
    const qsizetype step = qsizetype(data[0] >> 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const Decoded whole = decode(coding, bytes, 0);
    const Decoded pieces = decode(coding, bytes, step == 0 ? 1 : step);
    if (whole.status != pieces.status) fault("the outcome depends on how the bytes were read");
    if (whole.out.size() > kLimit || pieces.out.size() > kLimit) fault("bytes past the limit were kept");
    if (whole.status == wire::Inflater::Status::Ok && (whole.ended != pieces.ended || whole.out != pieces.out))
        fault("the decoded body depends on how the bytes were read");
    return 0;
}
