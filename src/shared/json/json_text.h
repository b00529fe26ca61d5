#pragma once

// The one reader of JSON text in the client: service replies, the stored user record, deltas,
// the preferences file and the settings files all go through it.
//
// It refuses text nested deeper than `kMaxDepth` while reading, before anything recurses over the
// value (copying, writing and destroying a JSON value recurse once per level), and it builds
// objects in time linear in their number of keys (the ordered JSON type looks keys up one by
// one). Keys keep the order they were written in; of a key written twice the last value counts,
// in the place of the first.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::json {

using Json = nlohmann::ordered_json;

// Far deeper than any reply, record, delta or file of the client nests.
inline constexpr std::size_t kMaxDepth = 256;

// Text that is not one JSON value, or that nests deeper than kMaxDepth. The message names the
// byte where reading stopped, never the text itself (it may hold a token).
class ParseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The value of `text`, or nothing (with the reason in `error` when asked).
std::optional<Json> parse(std::string_view text, std::string* error = nullptr);

// The same, throwing ParseError.
Json parseOrThrow(std::string_view text);

}  // namespace platform::json
