#pragma once

#include "host/interfaces.h"

#include <span>

namespace host {

// A plugin library as the host registers it: the registrar name it asks the engine for and the
// library's registration function.
struct NativePlugin {
    const char* registrarName;
    void (*registerWith)(engine::PluginRegistrar* registrar);
};

// The six plugin libraries in the order they are registered.
std::span<const NativePlugin> native_plugins();

}  // namespace host
