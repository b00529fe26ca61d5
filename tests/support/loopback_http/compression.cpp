/*
 * Compresses data with zlib, pulling it piece by piece from a callback. One entry point hands over
 * a ready body, the other generates its input block by block. Both share one deflate loop, and
 * just the output accumulates in memory.
 */
#include "loopback_http/compression.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace loopback_http {

namespace {

// Compresses the pieces `next` gives (an empty one ends the data).
template <typename Next>
QByteArray deflated(Coding coding, int level, Next next) {
    // In zlib, adding 16 to the window bits selects a gzip wrapper, and a negative value selects
    // no wrapper.
    const int windowBits = coding == Coding::Gzip ? 16 + 15 : coding == Coding::Zlib ? 15 : -15;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: deflateInit2 failed");
    QByteArray out;
    char buffer[64 * 1024];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const QByteArray piece = next();
        const int flush = piece.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            if (status == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw std::runtime_error("zlib: deflate failed");
            }
            // A full buffer may mean more output is waiting, so the same piece continues until
            // deflate leaves room.
            out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace

QByteArray compressed(const QByteArray& body, Coding coding) {
    // The second call returns the empty piece that ends the stream; an empty body ends it at the
    // first.
    bool given = false;
    return deflated(coding, Z_DEFAULT_COMPRESSION, [&] { return std::exchange(given, true) ? QByteArray() : body; });
}

QByteArray compressedFill(char byte, qint64 count, Coding coding) {
    const QByteArray block(1 << 20, byte);
    qint64 left = count;
    return deflated(coding, Z_BEST_COMPRESSION, [&] {
        const qint64 take = std::min<qint64>(left, block.size());
        left -= take;
        // For 2.5 MiB the pieces are 1, 1 and 0.5 MiB, then an empty one.
        return block.left(qsizetype(take));
    });
}

}  // namespace loopback_http
