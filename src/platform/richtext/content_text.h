#pragma once

#include <optional>
#include <string>
#include <string_view>

// The content text that the reply and report editors send to the service: a delta written out
// with line prefixes for blocks ("> ", "* ", "1. ", "# ", "## ", "### ", code fences) and HTML tags
// for character styles. The service stores it as it is and every reader sees it, so the form is
// fixed; see content_text.cpp for the rules. The '<', '>' and '&' a student typed are written as
// "&lt;", "&gt;" and "&amp;": the only markup in it is the conversion's own, for this client's
// reader (content_html.h) and the college's web site alike.
namespace platform::richtext {

struct ContentText {
    std::optional<std::string> text;  // set when the conversion succeeded
    std::string error;                // otherwise why it failed, for the log and the page

    bool ok() const { return text.has_value(); }
};

// Converts a delta given as JSON text. Fails for text that is not a JSON list of insert operations
// and for any attribute or attribute value that has no written form.
ContentText contentFromDelta(std::string_view deltaJson);

// Stored content as the reply editor shows it again for rewriting: the three references the
// conversion writes read back into the characters typed, everything else (tags among it) as
// stored. So a text typed with '<' comes back as typed and is not escaped twice when it is sent
// again.
std::string typedText(std::string_view content);

}  // namespace platform::richtext
