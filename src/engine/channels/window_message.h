#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// A message of the host's top-level window, in the words the engine and the host share.
enum class WindowMessageKind {
    nonClientCreate,  // the native window exists; first message of every window
    create,
    destroy,     // the window is being destroyed
    close,       // the user (or the program) asks the window to close
    size,        // the client area changed size
    activate,    // the window became active
    fontChange,  // the system's fonts changed
    dpiChanged,  // the window moved to a monitor of another DPI; `suggested` is where it should go
    other,
};

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct WindowMessage {
    WindowMessageKind kind = WindowMessageKind::other;
    WindowRect suggested;  // dpiChanged only
    // The window system's own message number and parameters, where it has them (Win32 always).
    std::uint32_t code = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;

    static WindowMessage of(WindowMessageKind kind) {
        WindowMessage m;
        m.kind = kind;
        return m;
    }
};

// Sees a top-level window message before the host does; a value means "handled, return this".
using WindowMessageDelegate = std::function<std::optional<std::intptr_t>(const WindowMessage& message)>;

}  // namespace engine
