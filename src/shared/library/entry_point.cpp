/*
 * Asks the dynamic loader which file holds a code address, and opens a library to look up one
 * function in it.
 */
#include "shared/library/entry_point.h"

#include <dlfcn.h>

namespace shared::library {

std::string directoryOf(const void* code) {
    Dl_info info{};
    if (!dladdr(code, &info) || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void* entryPoint(const std::string& file, const char* symbol, std::string& problem) {
    // Never unloaded: what such a library starts (threads, process-wide state) outlives any close.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        // dlerror may return null, and a string cannot be made from a null pointer, so a text with
        // the file name stands in.
        const char* error = dlerror();
        problem = error ? error : "cannot load " + file;
        return nullptr;
    }
    void* entry = dlsym(library, symbol);
    if (!entry) problem = file + " has no " + symbol;
    return entry;
}

}  // namespace shared::library
