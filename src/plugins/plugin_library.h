#pragma once

// Opening a plugin library by full path for direct calls, as the application module does.

#include <dlfcn.h>

#include <string>

#define COLLEGE_DIRECT_EXPORT extern "C" __attribute__((visibility("default")))

namespace plugins {

// The function `symbol` of the library `file` in `directory` (the executable's directory), or
// null. The library stays loaded; when the host already loaded it, this is the same instance.
template <typename Function>
Function openPluginFunction(const std::string& directory, const char* file, const char* symbol) {
    void* library = dlopen((directory + "/" + file).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) return nullptr;
    return reinterpret_cast<Function>(dlsym(library, symbol));
}

}  // namespace plugins
