#pragma once

// Reply bodies sent compressed: the client asks for gzip and deflate and decodes them here, as the
// bytes arrive, so that a body that would grow past the client's limit is stopped while it grows.

#include <QByteArray>
#include <QList>

#include <memory>

namespace platform::http::wire {

// What the client offers in Accept-Encoding.
inline constexpr const char* kAcceptedCodings = "gzip, deflate";

enum class Coding {
    Identity,  // no coding, or only "identity"
    Gzip,      // "gzip" or "x-gzip"
    Deflate,   // "deflate": zlib data, or raw deflate data as some servers send it
    Unknown,   // anything else, or more than one coding: not asked for, not read
};

// The coding named by the reply's Content-Encoding values, in the order they came.
Coding codingOf(const QList<QByteArray>& contentEncodings);

// Decodes one body of a coding, piece by piece.
class Inflater {
  public:
    enum class Status { Ok, Corrupt, TooLarge };

    // `maxBytes`: the most decoded bytes the body may have.
    Inflater(Coding coding, qint64 maxBytes);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Decodes the next bytes of the coded body and appends what they give to `out`. Stops at the
    // first byte past the limit (TooLarge) or of data that is not of the coding (Corrupt); after
    // either, nothing more is decoded.
    Status feed(const char* data, qsizetype size, QByteArray& out);
    // The coded data has ended (its end marker and, for gzip, its check were read).
    bool ended() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform::http::wire
