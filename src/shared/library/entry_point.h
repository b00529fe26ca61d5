#pragma once

// Libraries loaded when first needed (the web engine, the PDF viewer), found beside the code that
// loads them, and entered through one function found by name.

#include <string>

namespace shared::library {

// The directory of the library (or program) that holds `code`; "." when it has no directory part,
// "" when it cannot be told.
std::string directoryOf(const void* code);

// Loads `file`, never to unload it, and returns its function `symbol`; null when either cannot be
// had, with `problem` saying why.
void* entryPoint(const std::string& file, const char* symbol, std::string& problem);

}  // namespace shared::library
