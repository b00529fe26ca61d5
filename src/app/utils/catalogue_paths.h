#pragma once

// The requests of the lecture halls to the media catalogue, relative to its root. Values that come
// from a reply or from the user go into a path as one segment each, escaped so that no value can
// add a segment, a query or a fragment, or step to another resource with a dot segment.

#include <cstdint>
#include <string>
#include <string_view>

namespace app::catalogue {

// Hall 1 is the organisation's own catalogue scope; any other hall type covers the whole catalogue.
std::string_view scopeOf(int hallType);
// The hall's title: "松涛讲堂" for hall 1, "zover" otherwise.
std::string_view hallTitle(int hallType);

// "v2/newcategory?scope=tarvo" or "v2/newcategory?scope=all".
std::string categoryTreePath(int hallType);

// Everything but ASCII letters, digits and "-._~" percent-encoded in UTF-8; "." and ".." have
// their dots encoded too. An empty value, which would leave an empty segment ("v2/medias//37/0"),
// throws BadPathSegment: no request is sent for it.
std::string pathSegment(std::string_view value);

// The marker of a keyword search in the category id, and of a category listing in the keyword.
inline constexpr std::int64_t kSearchId = 9999;
inline constexpr std::string_view kListingWord = "9999";

// A keyword search when `id` is the search marker (an empty keyword throws BadPathSegment), else
// the listing of category `id` when `searchWord` is the listing marker, else "" (the catalogue root
// itself); each with up to 1000 series of the hall's scope.
std::string seriesListPath(std::int64_t id, const std::string& searchWord, int hallType);

// The media of a series: "v2/medias/<menuidparent>/<key>/<mediaFlag>", where the key is
// `menuidchild` alone for an empty voice and `menuidchild` + "_" + voice otherwise. Throws
// BadPathSegment for an empty `menuidparent`.
std::string seriesMediaPath(const std::string& menuidparent, std::int64_t menuidchild, const std::string& voice,
                            int mediaFlag);
// The media of a series asked for one of its episodes.
std::string episodeMediaPath(const std::string& seriesPath, std::int64_t episodeId);

// Where an episode plays from and downloads: the media server's host name and the episode's file
// path joined as they stand.
std::string mediaAddress(const std::string& domain, const std::string& fileHttpUrl);

}  // namespace app::catalogue
