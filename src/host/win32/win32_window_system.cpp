/*
 * Creates and runs top-level windows through the Win32 API, with the HWND as the window's id.
 * runMessageLoop fetches queued messages and dispatches them to window_procedure, which translates
 * each one and delivers it to the sink bound to the window; defaultHandling leads back to
 * DefWindowProcW. A window class must be registered before a window of it is created. The minimum
 * client sizes in minimum_ are kept per window and applied when Windows asks for the size limits.
 */
#include "host/win32/win32_window_system.h"

#include "host/win32/wide_text.h"

#include <algorithm>

namespace host {

namespace {

HWND hwndOf(WindowId window) {
    return reinterpret_cast<HWND>(window);
}
HWND hwndOf(NativeView view) {
    return reinterpret_cast<HWND>(view);
}
WindowId idOf(HWND window) {
    return WindowId(reinterpret_cast<std::uintptr_t>(window));
}

// The DPI of the window's monitor: Windows 10 (1607) and later tell it; elsewhere 96, the logical
// pixels themselves.
unsigned dpiOf(HWND window) {
    using GetDpiForWindow = UINT(WINAPI*)(HWND);
    // Through void (*)(): a FARPROC is cast to the function's real type.
    static const auto forWindow = reinterpret_cast<GetDpiForWindow>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // GetDpiForWindow gives 0 for an invalid window, which ends in the same fallback as a missing
    // function.
    const UINT dpi = forWindow ? forWindow(window) : 0;
    return dpi ? dpi : 96;
}

}  // namespace

WindowMessage Win32WindowSystem::translate(UINT message, WPARAM wparam, LPARAM lparam) {
    WindowMessage translated;
    // The raw values stay beside the kind, because defaultHandling needs them to pass on even
    // messages of kind other.
    translated.code = message;
    translated.wparam = wparam;
    translated.lparam = lparam;
    switch (message) {
        case WM_NCCREATE:
            translated.kind = WindowMessageKind::nonClientCreate;
            break;
        case WM_CREATE:
            translated.kind = WindowMessageKind::create;
            break;
        case WM_DESTROY:
            translated.kind = WindowMessageKind::destroy;
            break;
        case WM_CLOSE:
            translated.kind = WindowMessageKind::close;
            break;
        case WM_SIZE:
            translated.kind = WindowMessageKind::size;
            break;
        case WM_ACTIVATE:
            translated.kind = WindowMessageKind::activate;
            break;
        case WM_FONTCHANGE:
            translated.kind = WindowMessageKind::fontChange;
            break;
        case WM_DPICHANGED: {
            translated.kind = WindowMessageKind::dpiChanged;
            // Windows passes the suggested rectangle by pointer, valid only while the message is
            // handled, so its edges are copied.
            const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
            if (suggested)
                translated.suggested = {suggested->left, suggested->top, suggested->right, suggested->bottom};
            break;
        }
        default:
            translated.kind = WindowMessageKind::other;
            break;
    }
    return translated;
}

// Binds the sink (the window object) to the window at WM_NCCREATE; the messages that come before it
// (WM_GETMINMAXINFO) get the default handling.
LRESULT CALLBACK Win32WindowSystem::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                     LPARAM lparam) {
    if (message == WM_NCCREATE) {
        // lpCreateParams is the sink that createWindow gave to CreateWindowExW. It is stored
        // before the lookup below, so WM_NCCREATE itself already reaches the sink.
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    // The window only borrows the sink, which must outlive the last message sent to it.
    auto* sink = reinterpret_cast<MessageSink*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!sink) return DefWindowProcW(window, message, wparam, lparam);
    return sink->deliver(idOf(window), translate(message, wparam, lparam));
}

bool Win32WindowSystem::registerWindowClass(const std::string& className) {
    const std::wstring name = widen(className);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The fields left at zero include the background brush, so Windows does not erase the client
    // area before it is painted.
    WNDCLASSW windowClass{};
    // Repaints the whole client area when its width or height changes.
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &window_procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(app_icon_resource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name.c_str();
    // Zero means failure, for example because the class name is already registered.
    return RegisterClassW(&windowClass) != 0;
}

void Win32WindowSystem::unregisterWindowClass(const std::string& className) {
    // Windows refuses this while a window of the class exists, so the windows have to be destroyed
    // first.
    UnregisterClassW(widen(className).c_str(), nullptr);
}

WindowId Win32WindowSystem::createWindow(const std::string& className, const std::string& title, int x, int y,
                                         int width, int height, MessageSink* sink) {
    // WM_NCCREATE and WM_CREATE are delivered inside this call, so the sink sees messages before
    // the caller has the id. Width and height include the frame, unlike the sizes given to
    // setMinimumClientSize. On failure the null handle becomes the id 0.
    const HWND window =
        CreateWindowExW(0, widen(className).c_str(), widen(title).c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        x, y, width, height, nullptr, nullptr, GetModuleHandleW(nullptr), sink);
    return idOf(window);
}

void Win32WindowSystem::destroyWindow(WindowId window) {
    // Windows can reuse a handle value; an entry left behind could then limit an unrelated new
    // window.
    minimum_.erase(window);
    DestroyWindow(hwndOf(window));
}

std::intptr_t Win32WindowSystem::defaultHandling(WindowId window, const WindowMessage& message) {
    const LRESULT result = DefWindowProcW(hwndOf(window), message.code, message.wparam, message.lparam);
    // Looked up after DefWindowProcW, which can send further messages whose handling may change
    // the map.
    const auto minimum = minimum_.find(window);
    if (message.code == WM_GETMINMAXINFO && message.lparam && minimum != minimum_.end()) {
        // The system asks for the smallest window: the client area's minimum at the window's DPI, with
        // the frame around it.
        const HWND hwnd = hwndOf(window);
        // At 144 DPI the scale is 1.5, so a minimum of 400 by 300 becomes a client area of 600 by
        // 450 pixels.
        const double scale = dpiOf(hwnd) / 96.0;
        RECT frame{0, 0, static_cast<LONG>(minimum->second.width * scale),
                   static_cast<LONG>(minimum->second.height * scale)};
        // Grows the rectangle outwards by borders and caption, so left and top usually turn
        // negative. With borders of 8 pixels, 0 to 600 becomes -8 to 608, and right minus left
        // gives the full width of 616. FALSE stands for a window without a menu.
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
        auto* info = reinterpret_cast<MINMAXINFO*>(message.lparam);
        // The larger value wins, so the system's own lower limit is never reduced.
        info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, frame.right - frame.left);
        info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, frame.bottom - frame.top);
    }
    return result;
}

void Win32WindowSystem::enableNonClientScaling(WindowId window) {
    // Only Windows 10 (1607) and later offer it; elsewhere the frame stays unscaled.
    const HMODULE user32 = LoadLibraryA("User32.dll");
    if (!user32) return;
    using EnableNonClientDpiScaling = BOOL(WINAPI*)(HWND);
    // Through void (*)(): a FARPROC is cast to the function's real type.
    const auto enable = reinterpret_cast<EnableNonClientDpiScaling>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    // Windows expects this call while WM_NCCREATE is being handled; it belongs in the sink's
    // answer to nonClientCreate.
    if (enable) enable(hwndOf(window));
    // Gives back only the reference taken by LoadLibraryA above.
    FreeLibrary(user32);
}

MonitorId Win32WindowSystem::monitorFromPoint(Point point) {
    // A point outside all monitors gets the nearest one instead of null.
    return MonitorId(reinterpret_cast<std::uintptr_t>(
        MonitorFromPoint(POINT{point.x, point.y}, MONITOR_DEFAULTTONEAREST)));
}

WindowRect Win32WindowSystem::clientRect(WindowId window) {
    // Starts at zero, so a failed call gives an empty rectangle. Client coordinates begin at 0, 0,
    // which makes right and bottom the width and height.
    RECT rect{};
    GetClientRect(hwndOf(window), &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

void Win32WindowSystem::setParent(NativeView child, WindowId parent) {
    SetParent(hwndOf(child), hwndOf(parent));
}

void Win32WindowSystem::moveWindow(NativeView child, WindowRect rect) {
    // TRUE has the child repainted after the move.
    MoveWindow(hwndOf(child), rect.left, rect.top, rect.width(), rect.height(), TRUE);
}

void Win32WindowSystem::setFocus(NativeView child) {
    SetFocus(hwndOf(child));
}

void Win32WindowSystem::setWindowPosition(WindowId window, WindowRect rect) {
    // The rectangle covers the whole window with its frame. The flags keep the stacking order,
    // which is why the null second argument has no effect, and avoid activating the window.
    SetWindowPos(hwndOf(window), nullptr, rect.left, rect.top, rect.width(), rect.height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32WindowSystem::setMinimumClientSize(WindowId window, Size size) {
    // Only remembered here, in pixels at 96 DPI; it takes effect at the next WM_GETMINMAXINFO, so
    // a window that is already smaller is not resized by this call.
    minimum_[window] = size;
}

void Win32WindowSystem::postQuit(int code) {
    // Posts to the calling thread's queue, so it must be called on the thread that runs the loop.
    PostQuitMessage(code);
}

LoopEnd Win32WindowSystem::runMessageLoop() {
    MSG message;
    for (;;) {
        // The null window lets in messages for every window of this thread; 0 is returned for
        // WM_QUIT.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) return LoopEnd::quit;
        // -1: the loop itself failed; going on would spin on the same error.
        if (got == -1) return LoopEnd::error;
        // Key presses produce their character messages here, which are queued and fetched by a
        // later pass.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace host
