/*
 * Plays the window system, the engine and the process for the host, with plain counters as handles
 * and no real windows behind them. Requests are written as lines to one shared journal, so their
 * order can be checked across all three. The window system keeps a map of its windows and calls
 * back into the host's MessageSink, at times before the host's own call has returned, so the lines
 * of nested calls follow the line of the outer one. The engine tracks which handles are live and
 * counts each destruction of one that is not.
 */
#include "fakes.h"

namespace host_test {

namespace {
// Handles are journalled as decimals, so the first window of a fake reads as 100 in the expected
// lines.
std::string id(WindowId w) {
    return std::to_string(static_cast<std::uintptr_t>(w));
}
std::string id(NativeView v) {
    return std::to_string(static_cast<std::uintptr_t>(v));
}
// Writes the four edges, not a position and a size: a 1920x1080 window at 300,200 reads
// 300,200,2220,1280.
std::string rect(const WindowRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
std::string streamName(StandardStream s) {
    return s == StandardStream::output ? "output" : "error";
}
}  // namespace

// Compares whole lines, so a prefix does not match. A start past the end gives -1, but a negative
// start would index outside the vector.
int Journal::find(const std::string& line, int from) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i] == line) return i;
    }
    return -1;
}

std::string kindName(WindowMessageKind kind) {
    switch (kind) {
        case WindowMessageKind::nonClientCreate:
            return "nonClientCreate";
        case WindowMessageKind::create:
            return "create";
        case WindowMessageKind::destroy:
            return "destroy";
        case WindowMessageKind::close:
            return "close";
        case WindowMessageKind::size:
            return "size";
        case WindowMessageKind::activate:
            return "activate";
        case WindowMessageKind::fontChange:
            return "fontChange";
        case WindowMessageKind::dpiChanged:
            return "dpiChanged";
        case WindowMessageKind::other:
            return "other";
    }
    // Reached only by a value that matches no case; without a default label, compilers can warn
    // about an enumerator that has no name here.
    return "?";
}

// --- window system ------------------------------------------------------------------------------

std::intptr_t FakeWindowSystem::send(WindowId window, const WindowMessage& message) {
    // Nothing uses the iterator after deliver, because handling a close can erase this very entry
    // through defaultHandling and destroyWindow.
    const auto it = windows_.find(window);
    if (it == windows_.end()) return -1;
    return it->second.sink->deliver(window, message);
}

bool FakeWindowSystem::registerWindowClass(const std::string& className) {
    journal_.add("registerClass " + className);
    return true;
}

void FakeWindowSystem::unregisterWindowClass(const std::string& className) {
    journal_.add("unregisterClass " + className);
}

WindowId FakeWindowSystem::createWindow(const std::string&, const std::string& title, int x, int y, int width,
                                        int height, MessageSink* sink) {
    journal_.add("createWindow " + title + " " + std::to_string(x) + "," + std::to_string(y) + " " +
                 std::to_string(width) + "x" + std::to_string(height));
    // The attempt is already in the journal, but a refused window gets no number and no messages,
    // and lastWindow keeps its old value.
    if (failCreate) return WindowId::none;
    const WindowId window = WindowId(next_++);
    // Entered before the first message is delivered, so that a handler asking for the client area
    // during creation finds the window.
    windows_[window] = Window{sink, width, height};
    last_ = window;
    // The messages a new window gets before its creation returns.
    sink->deliver(window, WindowMessage::of(WindowMessageKind::nonClientCreate));
    sink->deliver(window, WindowMessage::of(WindowMessageKind::create));
    sink->deliver(window, WindowMessage::of(WindowMessageKind::size));
    return window;
}

void FakeWindowSystem::destroyWindow(WindowId window) {
    journal_.add("destroyWindow " + id(window));
    const auto it = windows_.find(window);
    if (it == windows_.end()) {
        journal_.add("destroyWindow of a window that does not exist");
        return;
    }
    // The window still exists while the host handles destroy. The entry is then erased by key,
    // which does no harm if the handler has already removed it.
    MessageSink* sink = it->second.sink;
    sink->deliver(window, WindowMessage::of(WindowMessageKind::destroy));
    windows_.erase(window);
}

std::intptr_t FakeWindowSystem::defaultHandling(WindowId window, const WindowMessage& message) {
    journal_.add("default " + id(window) + " " + kindName(message.kind));
    // Closing destroys the window inside this call, so the destroy message is delivered and
    // journalled before the close is answered.
    if (message.kind == WindowMessageKind::close) destroyWindow(window);
    // A marker the tests look for: a result of 77 shows that the host passed on the answer of the
    // default handling.
    return 77;
}

void FakeWindowSystem::enableNonClientScaling(WindowId window) {
    journal_.add("enableNonClientScaling " + id(window));
}

MonitorId FakeWindowSystem::monitorFromPoint(Point point) {
    journal_.add("monitorFromPoint " + std::to_string(point.x) + "," + std::to_string(point.y));
    return MonitorId(5);
}

WindowRect FakeWindowSystem::clientRect(WindowId window) {
    const auto it = windows_.find(window);
    if (it == windows_.end()) return {};
    // With the inset of 8 on each side, a 1280x720 window has a client area of 1264x704.
    return {0, 0, it->second.width - 2 * frameInset, it->second.height - 2 * frameInset};
}

void FakeWindowSystem::setParent(NativeView child, WindowId parent) {
    journal_.add("setParent " + id(child) + " " + id(parent));
}

void FakeWindowSystem::moveWindow(NativeView child, WindowRect r) {
    journal_.add("moveWindow " + id(child) + " " + rect(r));
}

void FakeWindowSystem::setFocus(NativeView child) {
    journal_.add("setFocus " + id(child));
}

void FakeWindowSystem::setWindowPosition(WindowId window, WindowRect r) {
    journal_.add("setWindowPosition " + id(window) + " " + rect(r));
    // Only the size is kept, for later clientRect calls. No size message follows, so a test that
    // needs one sends it itself.
    if (auto it = windows_.find(window); it != windows_.end()) {
        it->second.width = r.width();
        it->second.height = r.height();
    }
}

void FakeWindowSystem::setMinimumClientSize(WindowId window, Size size) {
    journal_.add("setMinimumClientSize " + id(window) + " " + std::to_string(size.width) + "x" +
                 std::to_string(size.height));
}

void FakeWindowSystem::postQuit(int code) {
    journal_.add("postQuit " + std::to_string(code));
    // Stays set for the life of the fake, so later loops without a result of their own also end
    // with quit.
    quitPosted_ = true;
}

LoopEnd FakeWindowSystem::runMessageLoop() {
    journal_.add("loop");
    std::optional<LoopEnd> end;
    // An empty result from the test's function leaves the decision to the posted quit, so a close
    // that posts none shows up as a loop error.
    if (loop) end = loop();
    if (!end) end = quitPosted_ ? LoopEnd::quit : LoopEnd::error;
    journal_.add(*end == LoopEnd::quit ? "loop ended" : "loop failed");
    return *end;
}

// --- engine -------------------------------------------------------------------------------------

FakeEngine::~FakeEngine() = default;

EngineId FakeEngine::createEngine(const EngineProject& p) {
    journal_.add("createEngine " + p.assetsPath + " " + p.icuDataPath + " " + p.applicationLibraryPath);
    // Kept before the refusal check, so a test can read the project even when no engine was made.
    project = p;
    if (refuseEngine) return EngineId::none;
    // Engines and controllers share one counter: in a fresh fake the first engine is 1 and its
    // controller 2.
    const EngineId engine = EngineId(next_++);
    liveEngines.insert(engine);
    return engine;
}

ControllerId FakeEngine::createViewController(int width, int height, EngineId engine) {
    journal_.add("createViewController " + std::to_string(width) + "x" + std::to_string(height));
    // A refusal leaves the engine in liveEngines, so the caller still has to destroy it.
    if (refuseController) return ControllerId::none;
    const ControllerId controller = ControllerId(next_++);
    liveControllers.insert(controller);
    // Taken over: from now on the engine goes with its controller.
    liveEngines.erase(engine);
    owner_[controller] = engine;
    return controller;
}

EngineId FakeEngine::controllerEngine(ControllerId controller) {
    const auto it = owner_.find(controller);
    return it == owner_.end() ? EngineId::none : it->second;
}

ViewId FakeEngine::controllerView(ControllerId controller) {
    if (controllerWithoutView || !liveControllers.count(controller)) return ViewId::none;
    // Views are offset so the kinds of handle can be told apart: controller 2 has view 1002 and
    // native view 2002.
    return ViewId(1000 + static_cast<std::uintptr_t>(controller));
}

NativeView FakeEngine::viewNativeWindow(ViewId view) {
    return NativeView(static_cast<std::uintptr_t>(view) + 1000);
}

std::optional<std::intptr_t> FakeEngine::forwardWindowMessage(ControllerId, WindowId window,
                                                              const WindowMessage& message) {
    journal_.add("engine sees " + kindName(message.kind) + " " + id(window));
    // Having an entry is what counts as handled; an entry with the value 0 still stops the host's
    // own handling.
    const auto it = handles.find(message.kind);
    if (it == handles.end()) return std::nullopt;
    return it->second;
}

void FakeEngine::reloadSystemFonts(EngineId engine) {
    journal_.add("reloadSystemFonts " + std::to_string(static_cast<std::uintptr_t>(engine)));
}

unsigned FakeEngine::monitorDpi(MonitorId monitor) {
    journal_.add("monitorDpi " + std::to_string(static_cast<std::uintptr_t>(monitor)));
    return dpi;
}

engine::PluginRegistrar* FakeEngine::pluginRegistrar(EngineId, const std::string& name) {
    journal_.add("registrar " + name);
    // One registrar per name, whatever the engine, owned here until the fake goes; asking again
    // returns the same pointer.
    auto& slot = registrars_[name];
    if (!slot) slot = std::make_unique<FakeRegistrar>(name);
    return slot.get();
}

void FakeEngine::resyncOutputStreams() {
    journal_.add("resyncOutputStreams");
}

void FakeEngine::destroyViewController(ControllerId controller) {
    journal_.add("destroyViewController");
    // Erasing nothing means the handle was never live or is already gone, and both count as a
    // double destruction.
    if (!liveControllers.erase(controller)) ++doubleDestroys;
    owner_.erase(controller);
}

void FakeEngine::destroyEngine(EngineId engine) {
    journal_.add("destroyEngine");
    // An engine taken over by a controller is no longer in the set, so destroying it separately is
    // counted too.
    if (!liveEngines.erase(engine)) ++doubleDestroys;
}

// --- process ------------------------------------------------------------------------------------

bool FakeProcess::attachParentConsole() {
    journal_.add("attachParentConsole");
    return attaches;
}

bool FakeProcess::allocateConsole() {
    journal_.add("allocateConsole");
    return allocates;
}

bool FakeProcess::reopenOnConsole(StandardStream stream) {
    journal_.add("reopen " + streamName(stream));
    return reopens;
}

void FakeProcess::duplicateStandardOutput(StandardStream stream) {
    journal_.add("duplicate output onto " + streamName(stream));
}

}  // namespace host_test
