#pragma once

// Opening a plugin library by full path for direct calls, as the application module does.

#include "shared/library/entry_point.h"

#include <string>

#define COLLEGE_DIRECT_EXPORT extern "C" __attribute__((visibility("default")))

namespace plugins {

// The function `symbol` of the library `file` in `directory` (the executable's directory), or
// null, with `problem` (when given) saying why. The library stays loaded; when the host already
// loaded it, this is the same instance.
template <typename Function>
Function openPluginFunction(const std::string& directory, const char* file, const char* symbol,
                            std::string* problem = nullptr) {
    std::string why;
    auto function = reinterpret_cast<Function>(shared::library::entryPoint(directory + "/" + file, symbol, why));
    if (problem) *problem = why;
    return function;
}

}  // namespace plugins
