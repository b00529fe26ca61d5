#pragma once

#include "host/interfaces.h"

#include <map>

class QScreen;
class QWidget;

namespace host {

// The window system on Qt: a top-level window is a plain QWidget; a child is any QWidget (the
// engine's view). Window geometry is in Qt's device-independent pixels and describes the client
// area (on X11 the window manager adds its frame outside it).
class QtWindowSystem final : public WindowSystem {
  public:
    QtWindowSystem();
    ~QtWindowSystem() override;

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

    // The first top-level window that still exists (the main window), or null.
    QWidget* firstWindow() const;

    static QWidget* widgetOf(NativeView view);
    static NativeView viewOf(QWidget* widget);
    static MonitorId monitorIdOf(const QScreen* screen);
    static const QScreen* screenOf(MonitorId monitor);

  private:
    class Frame;
    Frame* frame(WindowId window) const;

    std::map<WindowId, Frame*> frames_;
    bool quitPosted_ = false;
};

}  // namespace host
