#pragma once

#include <optional>
#include <string>
#include <string_view>

// The content text that the reply and report editors send to the service: a delta written out
// with line prefixes for blocks ("> ", "* ", "1. ", "# ", "## ", "### ", code fences) and HTML tags
// for character styles. The service stores it as it is and every reader sees it, so the form is
// fixed; see content_text.cpp for the rules.
namespace platform::richtext {

struct ContentText {
    std::optional<std::string> text;  // set when the conversion succeeded
    std::string error;                // otherwise why it failed, for the log and the page

    bool ok() const { return text.has_value(); }
};

// Converts a delta given as JSON text. Fails for text that is not a JSON list of insert operations
// and for any attribute or attribute value that has no written form.
ContentText contentFromDelta(std::string_view deltaJson);

}  // namespace platform::richtext
