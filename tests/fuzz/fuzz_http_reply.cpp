// The reader of HTTP/1.1 replies on arbitrary bytes, as a connection delivers them: the outcome
// does not depend on how the bytes are split into reads, a complete reply is well formed, and its
// body is decoded as the client decodes it.
//
// Input: one byte giving the size of the reads (1 to 256), then the bytes of the connection.

#include "platform/http/http_client.h"
#include "platform/http/wire.h"
#include "shared/json/json_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using platform::http::wire::ReplyReader;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Feeds `bytes` in reads of `step` bytes (all at once for 0), then closes the connection.
ReplyReader::Progress readAll(ReplyReader& reader, const QByteArray& bytes, qsizetype step) {
    ReplyReader::Progress progress = ReplyReader::Progress::NeedMore;
    if (step == 0) {
        progress = reader.feed(bytes);
    } else {
        for (qsizetype at = 0; at < bytes.size(); at += step) {
            progress = reader.feed(bytes.mid(at, step));
            if (progress != ReplyReader::Progress::NeedMore) break;
        }
    }
    if (progress == ReplyReader::Progress::NeedMore) progress = reader.closed();
    return progress;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const qsizetype step = qsizetype(data[0]) + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    ReplyReader whole;
    ReplyReader pieces;
    const ReplyReader::Progress atOnce = readAll(whole, bytes, 0);
    const ReplyReader::Progress inReads = readAll(pieces, bytes, step);
    if (atOnce != inReads) fault("the outcome depends on how the bytes were read");
    if (atOnce != ReplyReader::Progress::Complete) return 0;

    const auto& a = whole.reply();
    const auto& b = pieces.reply();
    if (a.statusCode != b.statusCode || a.reason != b.reason || a.headers != b.headers || a.body != b.body)
        fault("the reply depends on how the bytes were read");
    if (a.statusCode < 0 || a.statusCode > 999 || a.statusCode == 100 || a.statusCode == 103)
        fault("a complete reply ended on an interim reply");
    if (a.reason.contains('\r') || a.reason.contains('\n')) fault("the status text holds a line break");
    for (const auto& [name, value] : a.headers) {
        if (name.isEmpty() || name.contains(' ') || name.contains(':') || value.contains('\n'))
            fault("a header is not well formed");
    }
    if (const auto length = whole.announcedLength(); length && a.header("Transfer-Encoding").isEmpty()) {
        if (a.statusCode >= 200 && a.statusCode != 204 && a.statusCode != 304 && a.body.size() != *length)
            fault("the body is not as long as announced");
    }

    if (platform::http::isJsonContentType(a.header("Content-Type")))
        (void)platform::json::parse(std::string_view(a.body.constData(), std::size_t(a.body.size())));
    return 0;
}
