#include "platform/http/content_coding.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace platform::http::wire {

Coding codingOf(const QList<QByteArray>& contentEncodings) {
    Coding found = Coding::Identity;
    for (const QByteArray& value : contentEncodings) {
        for (const QByteArray& part : value.split(',')) {
            const QByteArray name = part.trimmed().toLower();
            if (name.isEmpty() || name == "identity") continue;
            const Coding coding = name == "gzip" || name == "x-gzip" ? Coding::Gzip
                                  : name == "deflate"                ? Coding::Deflate
                                                                     : Coding::Unknown;
            // Codings applied one over another were never asked for.
            if (coding == Coding::Unknown || found != Coding::Identity) return Coding::Unknown;
            found = coding;
        }
    }
    return found;
}

namespace {

// zlib's window bits: 15 with the zlib wrapper, -15 for raw deflate data, +16 for gzip.
constexpr int kZlibWindow = 15;
constexpr int kRawWindow = -15;
constexpr int kGzipWindow = 16 + 15;

// Two bytes that open zlib data: method 8 (deflate) and a header check that divides by 31.
bool opensZlibData(unsigned char first, unsigned char second) {
    return (first & 0x0f) == 8 && ((first << 8) | second) % 31 == 0;
}

}  // namespace

struct Inflater::State {
    Coding coding;
    qint64 maxBytes;
    qint64 produced = 0;
    z_stream stream{};
    bool started = false;  // inflateInit2 ran
    bool ended = false;
    bool failed = false;
    QByteArray opening;  // deflate: the first byte, until the second tells the wrapper

    ~State() {
        if (started) inflateEnd(&stream);
    }

    bool start(int windowBits) {
        started = inflateInit2(&stream, windowBits) == Z_OK;
        return started;
    }
};

Inflater::Inflater(Coding coding, qint64 maxBytes) : state_(std::make_unique<State>()) {
    state_->coding = coding;
    state_->maxBytes = maxBytes;
}

Inflater::~Inflater() = default;

bool Inflater::ended() const {
    return state_->ended;
}

Inflater::Status Inflater::feed(const char* data, qsizetype size, QByteArray& out) {
    State& s = *state_;
    if (s.failed) return Status::Corrupt;
    if (size <= 0) return Status::Ok;
    // Nothing may follow the end of the coded data.
    if (s.ended) {
        s.failed = true;
        return Status::Corrupt;
    }

    QByteArray joined;
    if (!s.started) {
        int windowBits = kGzipWindow;
        if (s.coding == Coding::Deflate) {
            s.opening.append(data, size);
            if (s.opening.size() < 2) return Status::Ok;
            const auto* bytes = reinterpret_cast<const unsigned char*>(s.opening.constData());
            windowBits = opensZlibData(bytes[0], bytes[1]) ? kZlibWindow : kRawWindow;
            joined = std::move(s.opening);
            data = joined.constData();
            size = joined.size();
        }
        if (!s.start(windowBits)) {
            s.failed = true;
            return Status::Corrupt;
        }
    }

    std::array<unsigned char, 16 * 1024> buffer;  // not cleared: only what zlib wrote is read
    s.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    s.stream.avail_in = 0;
    qsizetype left = size;
    for (;;) {
        if (s.stream.avail_in == 0 && left > 0) {
            const auto piece = uInt(std::min<qsizetype>(left, 1 << 30));
            s.stream.avail_in = piece;
            left -= piece;
        }
        const uInt before = s.stream.avail_in;
        s.stream.next_out = buffer.data();
        s.stream.avail_out = uInt(buffer.size());
        const int status = inflate(&s.stream, Z_NO_FLUSH);
        const qsizetype got = qsizetype(buffer.size() - s.stream.avail_out);
        // What came before bad data counts first: the outcome is the same however the bytes came.
        s.produced += got;
        if (s.produced > s.maxBytes) {
            s.failed = true;
            return Status::TooLarge;
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), got);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            s.failed = true;
            return Status::Corrupt;
        }
        if (status == Z_STREAM_END) {
            s.ended = true;
            if (s.stream.avail_in > 0 || left > 0) {
                s.failed = true;
                return Status::Corrupt;
            }
            return Status::Ok;
        }
        // A full buffer may leave output inside zlib; otherwise the input is used up for now.
        const bool filled = s.stream.avail_out == 0;
        if (!filled && s.stream.avail_in == 0 && left == 0) break;
        if (!filled && got == 0 && s.stream.avail_in == before) {  // stuck: not data of the coding
            s.failed = true;
            return Status::Corrupt;
        }
    }
    return Status::Ok;
}

}  // namespace platform::http::wire
