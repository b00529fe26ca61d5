/*
 * Keeps one native window per object, and one window class for as long as objects of this type
 * exist. create_window clears what was there, registers the class if needed and asks the window
 * system for a window with this object as its sink. Messages then come back through deliver, which
 * binds the handle and passes the later ones to handle_message. Destruction can start from either
 * side, so window_ tells tear_down whether there is still a window to destroy.
 */
#include "host/win32_window.h"

namespace host {

int Win32Window::active_window_count = 0;

RunnerClassRegistration& RunnerClassRegistration::instance() {
    static auto* registration = new RunnerClassRegistration();  // never freed, like the class itself
    return *registration;
}

Win32Window::Win32Window(WindowSystem& windows, Engine& engine) : windows_(windows), engine_(engine) {
    ++active_window_count;
}

Win32Window::~Win32Window() {
    // Counted down before tear_down, so that the last object finds zero there and unregisters the
    // class.
    --active_window_count;
    tear_down();
}

bool Win32Window::create_window(const std::string& title, Point origin, Size size) {
    tear_down();

    auto& registration = RunnerClassRegistration::instance();
    if (!registration.registered) {
        windows_.registerWindowClass(class_name);
        registration.registered = true;
    }

    const MonitorId monitor = windows_.monitorFromPoint(origin);
    // 96 DPI is a scale of 1: at 144 DPI the scale is 1.5 and a width of 801 becomes 1201, the
    // fraction being cut off.
    const double scale = engine_.monitorDpi(monitor) / 96.0;
    const auto scaled = [scale](int v) { return static_cast<int>(v * scale); };

    const WindowId created = windows_.createWindow(class_name, title, scaled(origin.x), scaled(origin.y),
                                                   scaled(size.width), scaled(size.height), this);
    if (created == WindowId::none) return false;
    if (minimum_) windows_.setMinimumClientSize(created, *minimum_);
    return after_create();
}

void Win32Window::tear_down() {
    // Runs even when there is no window, since create_window also starts with tear_down; an
    // override must bear repeated calls.
    before_destroy();
    if (window_ != WindowId::none) {
        const WindowId window = window_;
        windows_.destroyWindow(window);
        window_ = WindowId::none;
    }
    auto& registration = RunnerClassRegistration::instance();
    if (active_window_count == 0 && registration.registered) {
        windows_.unregisterWindowClass(class_name);
        registration.registered = false;
    }
}

WindowRect Win32Window::client_rect() {
    return windows_.clientRect(window_);
}

void Win32Window::embed_child(NativeView child) {
    child_ = child;
    windows_.setParent(child, window_);
    windows_.moveWindow(child, client_rect());
    windows_.setFocus(child);
}

std::intptr_t Win32Window::deliver(WindowId hwnd, const WindowMessage& message) {
    if (message.kind == WindowMessageKind::nonClientCreate) {
        windows_.enableNonClientScaling(hwnd);
        // Bound here, while createWindow is still running, so that messages arriving before it
        // returns already find window_ set.
        window_ = hwnd;
        return windows_.defaultHandling(hwnd, message);
    }
    return handle_message(hwnd, message);
}

std::intptr_t Win32Window::handle_message(WindowId hwnd, const WindowMessage& message) {
    switch (message.kind) {
        case WindowMessageKind::destroy:
            // The system is destroying the window already: clearing the handle first keeps tear_down
            // from destroying it twice.
            window_ = WindowId::none;
            tear_down();
            if (close_ends_loop) windows_.postQuit(0);
            return 0;
        case WindowMessageKind::dpiChanged:
            windows_.setWindowPosition(hwnd, message.suggested);
            return 0;
        case WindowMessageKind::size:
            if (child_ != NativeView::none) windows_.moveWindow(child_, client_rect());
            return 0;
        case WindowMessageKind::activate:
            if (child_ != NativeView::none) windows_.setFocus(child_);
            return 0;
        default:
            return windows_.defaultHandling(hwnd, message);
    }
}

}  // namespace host
