#pragma once

#include "host/engine_project.h"
#include "host/native_plugins.h"
#include "host/win32_window.h"

#include <ostream>
#include <span>

namespace host {

// The main window: owns the engine's view controller, registers the plugins with the engine and
// makes the engine's view its only child. The engine sees every message first.
class HostWindow : public Win32Window {
  public:
    HostWindow(WindowSystem& windows, Engine& engine, EngineProject project,
               std::span<const NativePlugin> plugins, std::ostream& errors);
    ~HostWindow() override;

    std::intptr_t handle_message(WindowId hwnd, const WindowMessage& message) override;
    void register_native_plugins(EngineId engine);
    bool has_view_controller() const { return controller_ != ControllerId::none; }

  protected:
    bool after_create() override;
    void before_destroy() override;

  private:
    void destroy_controller();

    EngineProject project_;
    std::span<const NativePlugin> plugins_;
    std::ostream& errors_;
    ControllerId controller_ = ControllerId::none;
};

}  // namespace host
