#pragma once

#include <string>
#include <vector>

namespace host {

// What the engine is created from. The paths stay relative; the engine takes them from the
// executable's directory.
struct EngineProject {
    std::string assetsPath;
    std::string icuDataPath;
    std::string applicationLibraryPath;
    std::vector<std::string> entryArguments;
};

#ifdef _WIN32
inline constexpr const char* path_separator = "\\";
#else
inline constexpr const char* path_separator = "/";
#endif

// The project of a base directory: "<base>\ui_assets", "<base>\icudtl.dat", "<base>\app.so" (with
// "/" on Linux).
inline EngineProject make_project(const std::string& base) {
    const std::string prefix = base + path_separator;
    return EngineProject{prefix + "ui_assets", prefix + "icudtl.dat", prefix + "app.so", {}};
}

}  // namespace host
