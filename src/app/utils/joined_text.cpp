/*
 * Cuts a text at each separator and copies the slices, so the pieces outlive the input and number
 * one more than its separators.
 */
#include "utils/joined_text.h"

namespace app {

std::vector<std::string> piecesOf(std::string_view joined, char separator) {
    std::vector<std::string> pieces;
    std::string_view::size_type start = 0;
    for (;;) {
        const auto end = joined.find(separator, start);
        pieces.emplace_back(joined.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

}  // namespace app
