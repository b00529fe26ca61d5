#pragma once

// The three things the host's logic works over: the window system, the engine library and the
// process. The program plugs in the Qt implementations (host/qt) on Linux and the Win32 ones
// (host/win32) on Windows; the tests plug in fakes. Nothing here needs Qt.

#include "engine/channels/window_message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class PluginRegistrar;  // the engine's own object; the host only passes it on
}

namespace host {

using engine::WindowMessage;
using engine::WindowMessageKind;
using engine::WindowRect;

enum class WindowId : std::uintptr_t { none = 0 };    // a top-level window
enum class NativeView : std::uintptr_t { none = 0 };  // a child window: the engine's view
enum class MonitorId : std::uintptr_t { none = 0 };
enum class EngineId : std::uintptr_t { none = 0 };
enum class ControllerId : std::uintptr_t { none = 0 };
enum class ViewId : std::uintptr_t { none = 0 };

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
};

// Where the window system delivers the messages of a window it created.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    virtual std::intptr_t deliver(WindowId window, const WindowMessage& message) = 0;
};

enum class LoopEnd { quit, error };

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;
    virtual bool registerWindowClass(const std::string& className) = 0;
    virtual void unregisterWindowClass(const std::string& className) = 0;
    // Creates a visible top-level window at (x, y) of width × height. Its messages go to `sink`,
    // the first (nonClientCreate) already during this call. WindowId::none when it fails.
    virtual WindowId createWindow(const std::string& className, const std::string& title, int x, int y,
                                  int width, int height, MessageSink* sink) = 0;
    // Destroys the window; its destroy message reaches the sink during this call.
    virtual void destroyWindow(WindowId window) = 0;
    // What the window system does with a message nobody handled (a close request destroys the window).
    virtual std::intptr_t defaultHandling(WindowId window, const WindowMessage& message) = 0;
    virtual void enableNonClientScaling(WindowId window) = 0;
    // The monitor nearest the point.
    virtual MonitorId monitorFromPoint(Point point) = 0;
    virtual WindowRect clientRect(WindowId window) = 0;
    virtual void setParent(NativeView child, WindowId parent) = 0;
    virtual void moveWindow(NativeView child, WindowRect rect) = 0;
    virtual void setFocus(NativeView child) = 0;
    virtual void setWindowPosition(WindowId window, WindowRect rect) = 0;
    // The smallest client area the user can size the window to, in logical pixels: at the DPI of
    // the window's monitor, also after it moves to a monitor of another DPI.
    virtual void setMinimumClientSize(WindowId window, Size size) = 0;
    // Ends the message loop once it gets there (also when the loop has not started yet).
    virtual void postQuit(int code) = 0;
    virtual LoopEnd runMessageLoop() = 0;
};

struct EngineProject;

// The engine library as the host calls it. Every handle is created and destroyed only through here.
class Engine {
  public:
    virtual ~Engine() = default;
    virtual EngineId createEngine(const EngineProject& project) = 0;  // none when refused
    // Takes the engine over; none when refused (the engine is then still the caller's).
    virtual ControllerId createViewController(int width, int height, EngineId engine) = 0;
    virtual EngineId controllerEngine(ControllerId controller) = 0;
    virtual ViewId controllerView(ControllerId controller) = 0;
    virtual NativeView viewNativeWindow(ViewId view) = 0;
    // A value when the engine (or a plugin through it) handled the message.
    virtual std::optional<std::intptr_t> forwardWindowMessage(ControllerId controller, WindowId window,
                                                              const WindowMessage& message) = 0;
    virtual void reloadSystemFonts(EngineId engine) = 0;
    virtual unsigned monitorDpi(MonitorId monitor) = 0;
    virtual engine::PluginRegistrar* pluginRegistrar(EngineId engine, const std::string& name) = 0;
    virtual void resyncOutputStreams() = 0;
    virtual void destroyViewController(ControllerId controller) = 0;
    virtual void destroyEngine(EngineId engine) = 0;  // only for an engine no controller took over
};

enum class StandardStream { output, error };

class Process {
  public:
    virtual ~Process() = default;
    virtual bool attachParentConsole() = 0;
    virtual bool debuggerPresent() = 0;
    virtual bool allocateConsole() = 0;
    // Points the stream at the console; false when it could not be reopened.
    virtual bool reopenOnConsole(StandardStream stream) = 0;
    // Makes the stream's descriptor a duplicate of standard output's.
    virtual void duplicateStandardOutput(StandardStream stream) = 0;
    virtual void initialiseApartment() = 0;
    virtual void uninitialiseApartment() = 0;
    // The command line split into arguments, the program name first; nullopt when it cannot be split.
    virtual std::optional<std::vector<std::u16string>> commandLine() = 0;
};

}  // namespace host
