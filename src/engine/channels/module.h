#pragma once

// The contract between the engine and the application module it loads from "data/app.so".

#include "engine/channels/messenger.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace ui {
class Runtime;
}

namespace engine {

// Receives every error the toolkit reports while the module runs (an exception that escaped an
// event handler, a timer or a callback of the module), with the exception itself.
using FrameworkErrorHandler = std::function<void(std::exception_ptr error)>;

// What the engine hands the module's entry point. Everything here stays valid until the engine is
// destroyed; the module keeps references, not copies.
class ModuleHost {
  public:
    virtual ~ModuleHost() = default;
    // The window's runtime: shows the application, toasts, system bar colours.
    virtual ui::Runtime& runtime() = 0;
    // The message channels to the plugins (URL launcher, window control).
    virtual channels::Messenger& messenger() = 0;
    // The directory of the module's assets (absolute).
    virtual const std::string& assetsDirectory() const = 0;
    // The host's command-line arguments without the program name, as UTF-8.
    virtual const std::vector<std::string>& entryArguments() const = 0;
    // Replaces the handler of framework errors; an empty handler restores the engine's own, which
    // logs the error and goes on.
    virtual void setFrameworkErrorHandler(FrameworkErrorHandler handler) = 0;
};

}  // namespace engine

// The module's entry point, exported unmangled. Called once, on the event loop, after the view
// exists and the plugins are registered. A non-zero result means the module could not start.
extern "C" {
using CollegeModuleEntry = int (*)(engine::ModuleHost* host);
}
#define COLLEGE_MODULE_ENTRY_SYMBOL "college_module_main"
