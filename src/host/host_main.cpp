/*
 * Runs the program over the three interfaces it is given, from console set-up through window
 * creation and the message loop to the exit code. The window holds references to the window system
 * and the engine, so both must outlive it.
 */
#include "host/host_main.h"

#include "host/arguments.h"
#include "host/host_window.h"

#include <iostream>
#include <memory>

namespace host {

void open_console(Process& process, Engine& engine) {
    if (!process.allocateConsole()) return;
    if (!process.reopenOnConsole(StandardStream::output))
        process.duplicateStandardOutput(StandardStream::output);
    if (!process.reopenOnConsole(StandardStream::error))
        process.duplicateStandardOutput(StandardStream::error);
    std::ios::sync_with_stdio(true);
    engine.resyncOutputStreams();
}

int host_main(Process& process, WindowSystem& windows, Engine& engine, std::span<const NativePlugin> plugins,
              std::ostream& errors) {
    // A new console is opened only when there is no parent console to attach to and a debugger is
    // present.
    if (!process.attachParentConsole() && process.debuggerPresent()) open_console(process, engine);
    process.initialiseApartment();

    EngineProject project = make_project("data");
    project.entryArguments = entry_arguments(process);

    auto window = std::make_unique<HostWindow>(windows, engine, project, plugins, errors);
    window->set_minimum_size(minimum_window_size);
    // Stays 1 if the window cannot be created, since the message loop is then never entered.
    int exit_code = 1;
    if (window->create_window(window_title, Point{10, 10}, Size{1280, 720})) {
        window->end_loop_on_close(true);
        exit_code = windows.runMessageLoop() == LoopEnd::quit ? 0 : 1;
        process.uninitialiseApartment();
    }
    window.reset();
    return exit_code;
}

}  // namespace host
