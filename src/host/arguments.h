#pragma once

#include "host/interfaces.h"

#include <string>
#include <vector>

namespace host {

// UTF-16 to UTF-8. Null input, and input that is not valid UTF-16 (a lone surrogate), give "".
std::string to_utf8(const std::u16string* input);

// The command line without the program name, each argument converted with to_utf8; an argument
// that cannot be converted becomes "" and keeps its place.
std::vector<std::string> entry_arguments(Process& process);

}  // namespace host
