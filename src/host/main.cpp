// The host program: opens the main window, starts the engine on "data" beside the executable,
// registers the native plugins and runs until the window is closed.

#include "engine/engine.h"
#include "host/host_main.h"
#include "host/native_plugins.h"
#include "host/qt/library_engine.h"
#include "host/qt/open_route.h"
#include "host/qt/qt_process.h"
#include "host/qt/qt_window_system.h"
#include "host/qt/screenshot.h"

#include <iostream>

int main(int argc, char** argv) {
    engine::ToolkitApplication application(argc, argv);
    host::QtProcess process;
    host::QtWindowSystem windows;
    host::LibraryEngine engine;
    host::scheduleScreenshotFromEnvironment(windows);
    host::openRouteOnSignalFromEnvironment(windows);
    return host::host_main(process, windows, engine, host::native_plugins(), std::cerr);
}
