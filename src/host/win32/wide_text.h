#pragma once

#include <string>

namespace host {

// UTF-8 to the system's UTF-16; invalid input gives "".
std::wstring widen(const std::string& text);

}  // namespace host
