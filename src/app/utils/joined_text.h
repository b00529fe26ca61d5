#pragma once

// Lists the service writes as one text, their entries joined by a separator ("12;15;", "12_03;14_01").

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Every piece of `joined` between separators, empty ones included: "12;15;" gives "12", "15" and
// "", and "" gives one empty piece.
std::vector<std::string> piecesOf(std::string_view joined, char separator = ';');

}  // namespace app
