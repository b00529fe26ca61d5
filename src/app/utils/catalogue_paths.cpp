/*
 * Builds catalogue request paths by joining fixed prefixes with values. Text values pass through
 * pathSegment, which escapes them or throws before a path exists; numbers are written in decimal
 * and need no escaping. The hall type matters only through scopeOf, which supplies the scope
 * query.
 */
#include "utils/catalogue_paths.h"

#include "common/data_io/service_errors.h"

namespace app::catalogue {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Works on one byte, so a UTF-8 character becomes one escape per byte: "é" (C3 A9) gives "%C3%A9".
void appendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

std::string_view scopeOf(int hallType) {
    return hallType == 1 ? "tarvo" : "all";
}

std::string_view hallTitle(int hallType) {
    return hallType == 1 ? "松涛讲堂" : "zover";
}

std::string categoryTreePath(int hallType) {
    return "v2/newcategory?scope=" + std::string(scopeOf(hallType));
}

std::string pathSegment(std::string_view value) {
    // An empty value would leave an empty segment ("v2/medias//37/0"): another resource, or none.
    if (value.empty()) throw BadPathSegment();
    // "." and ".." would be resolved away by the server or a proxy.
    const bool dotSegment = value == "." || value == "..";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c) && !dotSegment) {
            out += ch;
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

// The search marker is tested first, so id 9999 with the word "9999" searches for "9999" and does
// not list a category.
std::string seriesListPath(std::int64_t id, const std::string& searchWord, int hallType) {
    const std::string suffix = "?scope=" + std::string(scopeOf(hallType)) + "&per_page=1000";
    if (id == kSearchId) return "v2/newcategorysearch/" + pathSegment(searchWord) + suffix;
    if (searchWord == kListingWord) return "v2/newcategory/" + std::to_string(id) + suffix;
    return "";
}

std::string seriesMediaPath(const std::string& menuidparent, std::int64_t menuidchild, const std::string& voice,
                            int mediaFlag) {
    // Joined before escaping, so the pair stays one segment: child 12 with voice "a/b" gives
    // "12_a%2Fb".
    const std::string key = voice.empty() ? std::to_string(menuidchild) : std::to_string(menuidchild) + "_" + voice;
    return "v2/medias/" + pathSegment(menuidparent) + "/" + pathSegment(key) + "/" + std::to_string(mediaFlag);
}

// `seriesPath` is appended to unchanged, so it must already be escaped, as seriesMediaPath returns
// it.
std::string episodeMediaPath(const std::string& seriesPath, std::int64_t episodeId) {
    return seriesPath + "/" + std::to_string(episodeId);
}

// No slash is put between the two, so `fileHttpUrl` has to bring its own.
std::string mediaAddress(const std::string& domain, const std::string& fileHttpUrl) {
    return "https://" + domain + fileHttpUrl;
}

}  // namespace app::catalogue
