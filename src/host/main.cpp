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

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Blocks of 256 KiB and more (decoded pictures, their decoder's scratch, large replies) get
    // mappings of their own and go back to the system when they are freed. Left to itself, glibc
    // raises that bound to the largest block freed so far and keeps such blocks in its heaps,
    // where one freed at the end of a thread's heap stays resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    engine::ToolkitApplication application(argc, argv);
    host::QtProcess process;
    host::QtWindowSystem windows;
    host::LibraryEngine engine;
    host::scheduleScreenshotFromEnvironment(windows);
    host::openRouteOnSignalFromEnvironment(windows);
    return host::host_main(process, windows, engine, host::native_plugins(), std::cerr);
}
