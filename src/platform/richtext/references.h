#pragma once

#include <array>
#include <string>
#include <string_view>

// Character references: how the content text writes the characters that an HTML reader would
// take for markup, and how they are read back.
namespace platform::richtext {

namespace detail {
inline std::string escaped(std::string_view text, bool quotes) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += quotes ? "&quot;" : "\"";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace detail

// A value as it is written inside a double-quoted HTML attribute: '&', '"', '<' and '>' as
// character references, so that the value cannot end its attribute or its tag.
inline std::string escapeAttributeValue(std::string_view value) {
    return detail::escaped(value, true);
}

// Typed text as it is written between tags: '&', '<' and '>' as "&amp;", "&lt;" and "&gt;", so
// that no reader of HTML takes any of it for markup.
inline std::string escapeText(std::string_view text) {
    return detail::escaped(text, false);
}

// The character that one of escapeText's references stands for, and the reference's length, for
// a reference that starts at `at`; {0, 0} when none does.
struct TextReference {
    char character = 0;
    std::size_t length = 0;
};

inline TextReference textReferenceAt(std::string_view text, std::size_t at) {
    static constexpr std::array<std::pair<std::string_view, char>, 3> kReferences = {
        {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}}};
    for (const auto& [reference, character] : kReferences) {
        if (text.substr(at, reference.size()) == reference) return {character, reference.size()};
    }
    return {};
}

// The text with escapeText's references read back; every other '&' stays as it is.
inline std::string unescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const TextReference reference = text[i] == '&' ? textReferenceAt(text, i) : TextReference{};
        if (reference.length == 0) {
            out += text[i];
            continue;
        }
        out += reference.character;
        i += reference.length - 1;
    }
    return out;
}

}  // namespace platform::richtext
