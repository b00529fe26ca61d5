/*
 * Ties one engine view controller to the life of a window. After the base window is created, an
 * engine and then a controller are made, the plugins are registered and the view is embedded.
 * Messages go to the engine while controller_ is set, and otherwise straight to the base class.
 * Both before_destroy and the destructor release the controller.
 */
#include "host/host_window.h"

#include <utility>

namespace host {

HostWindow::HostWindow(WindowSystem& windows, Engine& engine, EngineProject project,
                       std::span<const NativePlugin> plugins, std::ostream& errors)
    : Win32Window(windows, engine), project_(std::move(project)), plugins_(plugins), errors_(errors) {}

HostWindow::~HostWindow() {
    destroy_controller();
}

void HostWindow::destroy_controller() {
    // Cleared before destroying, so messages sent while the controller goes skip the engine.
    const ControllerId controller = std::exchange(controller_, ControllerId::none);
    // A repeated call finds none and does nothing, so the destructor can follow before_destroy
    // without destroying the controller twice.
    if (controller != ControllerId::none) engine_.destroyViewController(controller);
}

bool HostWindow::after_create() {
    if (!Win32Window::after_create()) return false;
    const WindowRect frame = client_rect();

    ControllerId created = ControllerId::none;
    const EngineId engine = engine_.createEngine(project_);
    if (engine != EngineId::none) {
        created = engine_.createViewController(frame.width(), frame.height(), engine);
        // A refused controller did not take the engine over: it is still ours to destroy.
        if (created == ControllerId::none) engine_.destroyEngine(engine);
    }
    if (created == ControllerId::none) errors_ << "Failed to create view controller." << std::endl;

    // Releases a controller left from an earlier creation before its handle is overwritten; on a
    // first creation this does nothing.
    destroy_controller();
    controller_ = created;
    if (controller_ == ControllerId::none) return false;

    const EngineId owned = engine_.controllerEngine(controller_);
    const ViewId view = engine_.controllerView(controller_);
    // controller_ stays set on this path, so the controller is still released later by
    // destroy_controller.
    if (owned == EngineId::none || view == ViewId::none) return false;

    // The engine now belongs to the controller, so plugins register with the handle the controller
    // reports.
    register_native_plugins(owned);
    embed_child(engine_.viewNativeWindow(view));
    return true;
}

void HostWindow::register_native_plugins(EngineId engine) {
    for (const NativePlugin& plugin : plugins_)
        plugin.registerWith(engine_.pluginRegistrar(engine, plugin.registrarName));
}

std::intptr_t HostWindow::handle_message(WindowId hwnd, const WindowMessage& message) {
    if (controller_ != ControllerId::none) {
        // Tests for the presence of a value, not for a nonzero one: a handled message whose result
        // is 0 also stops here.
        if (auto handled = engine_.forwardWindowMessage(controller_, hwnd, message)) return *handled;
    }
    // controller_ is read again because it may have been cleared during forwarding. After the
    // reload the message still goes on to the base class.
    if (message.kind == WindowMessageKind::fontChange && controller_ != ControllerId::none) {
        engine_.reloadSystemFonts(engine_.controllerEngine(controller_));
    }
    return Win32Window::handle_message(hwnd, message);
}

void HostWindow::before_destroy() {
    destroy_controller();
    Win32Window::before_destroy();
}

}  // namespace host
