/*
 * Implements the host's engine interface by using object addresses as handles and keeping the
 * owning pointers in two maps. An engine sits in engines_ until a controller takes it over, and
 * from then on it is reached through that controller. Calls taking an engine or controller handle
 * look it up first, so an unknown one gives none, null or no effect.
 */
#include "host/qt/library_engine.h"

#include "host/engine_project.h"
#include "host/qt/qt_window_system.h"

namespace host {

namespace {
// A null object becomes 0, which is the none value of every handle type.
template <typename Id, typename T>
Id idOf(T* object) {
    return Id(reinterpret_cast<std::uintptr_t>(object));
}
}  // namespace

LibraryEngine::LibraryEngine(engine::RootViewFactory makeView) : makeView_(std::move(makeView)) {}

LibraryEngine::~LibraryEngine() {
    // Controllers, with the engines they took over, go first; then the engines that no controller
    // ever took.
    controllers_.clear();
    engines_.clear();
}

EngineId LibraryEngine::createEngine(const EngineProject& project) {
    auto created = engine::Engine::create(engine::Project{
        project.assetsPath, project.icuDataPath, project.applicationLibraryPath, project.entryArguments});
    if (!created) return EngineId::none;
    const EngineId id = idOf<EngineId>(created.get());
    engines_[id] = std::move(created);
    return id;
}

ControllerId LibraryEngine::createViewController(int width, int height, EngineId engine) {
    const auto it = engines_.find(engine);
    if (it == engines_.end()) return ControllerId::none;
    auto controller = engine::ViewController::create(width, height, it->second, makeView_);
    // On refusal the entry stays in engines_, so the caller's handle still works for
    // destroyEngine.
    if (!controller) return ControllerId::none;
    // The entry has to go because engineOf stops at the first match: an emptied pointer left here
    // would hide the engine now held by the controller.
    engines_.erase(it);
    const ControllerId id = idOf<ControllerId>(controller.get());
    controllers_[id] = std::move(controller);
    return id;
}

EngineId LibraryEngine::controllerEngine(ControllerId controller) {
    const auto* c = controllerOf(controller);
    return c ? idOf<EngineId>(c->engine()) : EngineId::none;
}

ViewId LibraryEngine::controllerView(ControllerId controller) {
    const auto* c = controllerOf(controller);
    return c ? idOf<ViewId>(c->view()) : ViewId::none;
}

NativeView LibraryEngine::viewNativeWindow(ViewId view) {
    // View handles are cast straight back without a lookup, so the view's controller must still be
    // alive.
    const auto* v = reinterpret_cast<const engine::View*>(view);
    return v ? QtWindowSystem::viewOf(v->nativeWindow()) : NativeView::none;
}

std::optional<std::intptr_t> LibraryEngine::forwardWindowMessage(ControllerId controller, WindowId,
                                                                 const WindowMessage& message) {
    auto* c = controllerOf(controller);
    // No value means "not handled", so with an unknown controller the host carries on with its own
    // handling.
    return c ? c->handleTopLevelWindowMessage(message) : std::nullopt;
}

void LibraryEngine::reloadSystemFonts(EngineId engine) {
    if (auto* e = engineOf(engine)) e->reloadSystemFonts();
}

unsigned LibraryEngine::monitorDpi(MonitorId monitor) {
    return engine::monitorDpi(QtWindowSystem::screenOf(monitor));
}

engine::PluginRegistrar* LibraryEngine::pluginRegistrar(EngineId engine, const std::string& name) {
    auto* e = engineOf(engine);
    return e ? e->registrar(name) : nullptr;
}

void LibraryEngine::resyncOutputStreams() {
    engine::resyncOutputStreams();
}

void LibraryEngine::destroyViewController(ControllerId controller) {
    // Out of the table first: destroying the view may send messages that look the controller up.
    auto node = controllers_.extract(controller);
}

void LibraryEngine::destroyEngine(EngineId engine) {
    // The extracted node destroys the engine when the function returns. An id that is not in the
    // map, such as that of an engine already taken over, gives an empty node and nothing happens.
    auto node = engines_.extract(engine);
}

// An engine keeps its id when a controller takes it over, so both places are searched: first the
// map, then the engine of each controller.
engine::Engine* LibraryEngine::engineOf(EngineId id) const {
    if (const auto it = engines_.find(id); it != engines_.end()) return it->second.get();
    for (const auto& [cid, controller] : controllers_) {
        if (idOf<EngineId>(controller->engine()) == id) return controller->engine();
    }
    return nullptr;
}

engine::ViewController* LibraryEngine::controllerOf(ControllerId id) const {
    const auto it = controllers_.find(id);
    return it == controllers_.end() ? nullptr : it->second.get();
}

}  // namespace host
