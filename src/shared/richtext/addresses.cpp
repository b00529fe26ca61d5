#include "shared/richtext/addresses.h"

#include <algorithm>
#include <cctype>

namespace platform::richtext {

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test comes first because std::equal reads as many characters of the text as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values other than EOF, which a signed char
               // outside ASCII would give.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool isBlank(unsigned char c) {
    return c <= 0x20 || c == 0x7F;
}

// Labels of letters, digits, hyphens or characters outside ASCII (a name in Chinese), at least two,
// joined by dots, and an optional port of digits.
bool isBareHost(std::string_view host) {
    // Only the last colon splits off a port: "a.org:80:90" leaves "a.org:80", whose label "org:80"
    // then fails on the colon.
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos) {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || !std::all_of(port.begin(), port.end(),
                                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        host = host.substr(0, colon);
    }
    int labels = 0;
    while (true) {
        const auto dot = host.find('.');
        // Without a further dot this is all the rest. Two dots in a row or a dot at the end give
        // an empty label, which is refused.
        const std::string_view label = host.substr(0, dot);
        const bool fine = !label.empty() && label.front() != '-' && label.back() != '-' &&
                          std::all_of(label.begin(), label.end(), [](char c) {
                              const auto byte = static_cast<unsigned char>(c);
                              return byte >= 0x80 || std::isalnum(byte) || byte == '-';
                          });
        if (!fine) return false;
        ++labels;
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
    }
    return labels >= 2;
}

}  // namespace

bool isLinkAddress(std::string_view address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://") ||
           startsWithNoCase(address, "mailto:");
}

bool isPictureSource(std::string_view source) {
    return startsWithNoCase(source, "http://") || startsWithNoCase(source, "https://") ||
           startsWithNoCase(source, "data:image/");
}

std::optional<std::string> linkAddressFromTyped(std::string_view typed) {
    while (!typed.empty() && isBlank(static_cast<unsigned char>(typed.front()))) typed.remove_prefix(1);
    while (!typed.empty() && isBlank(static_cast<unsigned char>(typed.back()))) typed.remove_suffix(1);
    if (typed.empty() || isLinkAddress(typed)) return std::string(typed);
    // "example.org:8080/a?b" is judged by "example.org:8080" alone; what follows the host is kept
    // unchecked.
    const std::string_view host = typed.substr(0, typed.find_first_of("/?#"));
    if (!isBareHost(host)) return std::nullopt;
    return "https://" + std::string(typed);
}

}  // namespace platform::richtext
