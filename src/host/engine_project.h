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

// The project of a base directory: "<base>/ui_assets", "<base>/icudtl.dat", "<base>/app.so".
inline EngineProject make_project(const std::string& base) {
    return EngineProject{base + "/ui_assets", base + "/icudtl.dat", base + "/app.so", {}};
}

}  // namespace host
