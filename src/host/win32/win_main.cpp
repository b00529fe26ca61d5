// The Windows host program: opens the main window, starts the engine on "data" beside the executable,
// registers the native plugins and runs until the window is closed.

#include "host/host_main.h"
#include "host/native_plugins.h"
#include "host/win32/engine_library.h"
#include "host/win32/win32_process.h"
#include "host/win32/win32_window_system.h"

#include <windows.h>

#include <iostream>

// The command line is read again inside (GetCommandLineW); none of the parameters is needed.
int APIENTRY wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    host::Win32Process process;
    host::Win32WindowSystem windows;
    host::EngineLibrary engine;
    return host::host_main(process, windows, engine, host::native_plugins(), std::cerr);
}
