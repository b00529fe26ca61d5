#pragma once

#include "host/interfaces.h"
#include "host/native_plugins.h"

#include <ostream>
#include <span>

namespace host {

inline constexpr const char* window_title = "tarvocollegewindows";
// Below this (in logical pixels) the pages would have to squeeze their rows and buttons.
inline constexpr Size minimum_window_size{960, 600};

// Allocates a console and points standard output and error at it.
void open_console(Process& process, Engine& engine);

// The host program from start to exit code: prepares the process, builds the project from "data",
// opens the main window, runs the message loop and shuts down. 0 after the loop ended normally;
// 1 when the window, the engine or its view cannot be created, or the loop failed.
int host_main(Process& process, WindowSystem& windows, Engine& engine, std::span<const NativePlugin> plugins,
              std::ostream& errors);

}  // namespace host
