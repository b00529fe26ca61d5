/*
 * Declares the engine implementation that owns the library's engines and view controllers on the
 * host's behalf. The host holds only opaque ids, and the private lookups turn these back into
 * objects. Creating a controller moves ownership of an engine from the first map into that
 * controller.
 */
#pragma once

#include "engine/engine.h"
#include "host/interfaces.h"

#include <map>
#include <memory>

namespace host {

// The host's view of the engine library: handles are the library's objects.
class LibraryEngine final : public Engine {
  public:
    // The factory is handed to each controller created later, so a caller can replace the root
    // view without touching the rest.
    explicit LibraryEngine(engine::RootViewFactory makeView = engine::createDefaultRootView);
    ~LibraryEngine() override;

    EngineId createEngine(const EngineProject& project) override;
    ControllerId createViewController(int width, int height, EngineId engine) override;
    EngineId controllerEngine(ControllerId controller) override;
    ViewId controllerView(ControllerId controller) override;
    NativeView viewNativeWindow(ViewId view) override;
    std::optional<std::intptr_t> forwardWindowMessage(ControllerId controller, WindowId window,
                                                      const WindowMessage& message) override;
    void reloadSystemFonts(EngineId engine) override;
    unsigned monitorDpi(MonitorId monitor) override;
    engine::PluginRegistrar* pluginRegistrar(EngineId engine, const std::string& name) override;
    void resyncOutputStreams() override;
    void destroyViewController(ControllerId controller) override;
    void destroyEngine(EngineId engine) override;

  private:
    // Both lookups return non-owning pointers, null for an unknown id, which last only until the
    // object is destroyed.
    engine::Engine* engineOf(EngineId id) const;
    engine::ViewController* controllerOf(ControllerId id) const;

    engine::RootViewFactory makeView_;
    std::map<EngineId, std::unique_ptr<engine::Engine>> engines_;  // not yet taken over
    std::map<ControllerId, std::unique_ptr<engine::ViewController>> controllers_;
};

}  // namespace host
