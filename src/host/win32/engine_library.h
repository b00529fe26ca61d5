/*
 * Declares the engine implementation that forwards each call to the library and keeps no state of
 * its own, so lifetimes rest with the caller.
 */
#pragma once

#include "host/interfaces.h"

namespace host {

// The engine as the library "ui_engine" offers it (host/win32/ui_engine.h); handles are the
// library's objects.
class EngineLibrary final : public Engine {
  public:
    // Gives the id 0 when the library cannot create the engine.
    EngineId createEngine(const EngineProject& project) override;
    ControllerId createViewController(int width, int height, EngineId engine) override;
    EngineId controllerEngine(ControllerId controller) override;
    ViewId controllerView(ControllerId controller) override;
    NativeView viewNativeWindow(ViewId view) override;
    // When this is empty, the caller goes on with its own handling of the message.
    std::optional<std::intptr_t> forwardWindowMessage(ControllerId controller, WindowId window,
                                                      const WindowMessage& message) override;
    void reloadSystemFonts(EngineId engine) override;
    unsigned monitorDpi(MonitorId monitor) override;
    engine::PluginRegistrar* pluginRegistrar(EngineId engine, const std::string& name) override;
    void resyncOutputStreams() override;
    // Use this alone once a controller exists; destroyEngine on the same engine would free it
    // twice.
    void destroyViewController(ControllerId controller) override;
    void destroyEngine(EngineId engine) override;
};

}  // namespace host
