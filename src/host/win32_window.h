#pragma once

#include "host/interfaces.h"

#include <optional>
#include <string>

namespace host {

// The generic top-level window (named after the Windows host it mirrors): registers the window
// class once per process, creates a window scaled by its monitor's DPI, handles destroy, DPI change,
// size and activation, and adopts one child window.
class Win32Window : protected MessageSink {
  public:
    Win32Window(WindowSystem& windows, Engine& engine);
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Origin and size are logical pixels; true when the window exists and after_create succeeded.
    bool create_window(const std::string& title, Point origin, Size size);
    // The smallest client area the window can be sized to, in logical pixels (the window system
    // holds it at the DPI of the window's monitor). Set before create_window.
    void set_minimum_size(Size size) { minimum_ = size; }
    // before_destroy, destroy the native window if any, unregister the class when no window is left.
    void tear_down();
    WindowRect client_rect();
    void embed_child(NativeView child);
    void end_loop_on_close(bool flag) { close_ends_loop = flag; }
    virtual std::intptr_t handle_message(WindowId hwnd, const WindowMessage& message);

    WindowId window_handle() const { return window_; }
    static int active_window_count;
    static constexpr const char* class_name = "RUNNER_WIN32_WINDOW";

  protected:
    virtual bool after_create() { return true; }
    virtual void before_destroy() {}
    // The window procedure: binds the window at nonClientCreate, then hands every message on.
    std::intptr_t deliver(WindowId hwnd, const WindowMessage& message) override;
    std::intptr_t window_procedure(WindowId hwnd, const WindowMessage& message) {
        return deliver(hwnd, message);
    }

    WindowSystem& windows_;
    Engine& engine_;

  private:
    bool close_ends_loop = false;
    std::optional<Size> minimum_;
    WindowId window_ = WindowId::none;
    NativeView child_ = NativeView::none;
};

// Whether the window class is registered; shared by every window of the process.
struct RunnerClassRegistration {
    bool registered = false;
    static RunnerClassRegistration& instance();
};

}  // namespace host
