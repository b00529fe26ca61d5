#pragma once

#include "host/interfaces.h"

#include <windows.h>

#include <map>

namespace host {

// The window system over user32: a WindowId is an HWND, a NativeView the HWND of a child window, a
// MonitorId an HMONITOR. The class's window procedure turns each message into a WindowMessage (with
// its raw parameters) for the sink given at creation.
class Win32WindowSystem final : public WindowSystem {
  public:
    bool registerWindowClass(const std::string& className) override;
    void unregisterWindowClass(const std::string& className) override;
    WindowId createWindow(const std::string& className, const std::string& title, int x, int y, int width,
                          int height, MessageSink* sink) override;
    void destroyWindow(WindowId window) override;
    std::intptr_t defaultHandling(WindowId window, const WindowMessage& message) override;
    void enableNonClientScaling(WindowId window) override;
    MonitorId monitorFromPoint(Point point) override;
    WindowRect clientRect(WindowId window) override;
    void setParent(NativeView child, WindowId parent) override;
    void moveWindow(NativeView child, WindowRect rect) override;
    void setFocus(NativeView child) override;
    void setWindowPosition(WindowId window, WindowRect rect) override;
    void setMinimumClientSize(WindowId window, Size size) override;
    void postQuit(int code) override;
    LoopEnd runMessageLoop() override;

    static WindowMessage translate(UINT message, WPARAM wparam, LPARAM lparam);

  private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    std::map<WindowId, Size> minimum_;  // the smallest client area of each window that has one
};

// The icon of the window class and of the executable.
inline constexpr int app_icon_resource = 101;

}  // namespace host
