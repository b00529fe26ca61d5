#pragma once

// Fakes of the host's three interfaces. They write what the host asks of them into one journal, so
// tests can check the order of events across window system, engine and process.

#include "engine/channels/plugin_registrar.h"
#include "host/engine_project.h"
#include "host/interfaces.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace host_test {

using namespace host;

struct Journal {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    // Index of the first line equal to `line` at or after `from`; -1 when there is none.
    int find(const std::string& line, int from = 0) const;
    bool has(const std::string& line) const { return find(line) >= 0; }
};

std::string kindName(WindowMessageKind kind);

class FakeWindowSystem final : public WindowSystem {
  public:
    explicit FakeWindowSystem(Journal& journal) : journal_(journal) {}

    bool failCreate = false;
    int frameInset = 8;  // client area = window size less this on each side
    // Runs as the message loop; its result is the loop's end. Default: nothing happens, and the loop
    // ends with quit only when a quit was posted.
    std::function<std::optional<LoopEnd>()> loop;

    // Delivers a message to a window as the system would.
    std::intptr_t send(WindowId window, const WindowMessage& message);
    WindowId lastWindow() const { return last_; }
    bool exists(WindowId window) const { return windows_.count(window) > 0; }
    bool quitPosted() const { return quitPosted_; }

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

  private:
    struct Window {
        MessageSink* sink;
        int width, height;
    };
    Journal& journal_;
    std::map<WindowId, Window> windows_;
    WindowId last_ = WindowId::none;
    std::uintptr_t next_ = 100;
    bool quitPosted_ = false;
};

class FakeRegistrar final : public engine::PluginRegistrar {
  public:
    explicit FakeRegistrar(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    engine::channels::Messenger& messenger() override { return messenger_; }
    QWidget* view() const override { return nullptr; }
    void addWindowMessageDelegate(engine::WindowMessageDelegate) override {}

  private:
    std::string name_;
    engine::channels::Messenger messenger_;
};

class FakeEngine : public Engine {
  public:
    explicit FakeEngine(Journal& journal) : journal_(journal) {}
    ~FakeEngine() override;

    unsigned dpi = 96;
    bool refuseEngine = false;
    bool refuseController = false;
    bool controllerWithoutView = false;
    std::map<WindowMessageKind, std::intptr_t> handles;  // messages the engine's hook answers
    std::optional<EngineProject> project;                // as the host passed it

    // Handles that exist now; a test ends with none left and nothing destroyed twice.
    std::set<EngineId> liveEngines;
    std::set<ControllerId> liveControllers;
    int doubleDestroys = 0;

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
    Journal& journal_;
    std::uintptr_t next_ = 1;
    std::map<ControllerId, EngineId> owner_;
    std::map<std::string, std::unique_ptr<FakeRegistrar>> registrars_;
};

class FakeProcess final : public Process {
  public:
    explicit FakeProcess(Journal& journal) : journal_(journal) {}

    bool attaches = true;
    bool debugger = false;
    bool allocates = true;
    bool reopens = true;
    std::optional<std::vector<std::u16string>> arguments =
        std::vector<std::u16string>{u"tarvocollegewindows"};

    bool attachParentConsole() override;
    bool debuggerPresent() override { return debugger; }
    bool allocateConsole() override;
    bool reopenOnConsole(StandardStream stream) override;
    void duplicateStandardOutput(StandardStream stream) override;
    void initialiseApartment() override { journal_.add("initialiseApartment"); }
    void uninitialiseApartment() override { journal_.add("uninitialiseApartment"); }
    std::optional<std::vector<std::u16string>> commandLine() override { return arguments; }

  private:
    Journal& journal_;
};

}  // namespace host_test
