#pragma once

#include <string>
#include <string_view>

namespace platform::richtext {

// A value as it is written inside a double-quoted HTML attribute: '&', '"', '<' and '>' as
// character references, so that the value cannot end its attribute or its tag.
inline std::string escapeAttributeValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace platform::richtext
