/*
 * Forwards the host's engine calls to the C functions of the engine library and converts between
 * the host's ids and the library's pointers. Nothing is stored here: an id is the object's
 * address, and null becomes the id 0. An engine comes first, then a controller made from it, then
 * the view asked of that controller. A controller takes its engine over, which decides which of
 * the two destroy calls applies.
 */
#include "host/win32/engine_library.h"

#include "host/engine_project.h"
#include "host/win32/ui_engine.h"
#include "host/win32/wide_text.h"

#include <vector>

namespace host {

namespace {

template <typename Id, typename T>
Id idOf(T* object) {
    return Id(reinterpret_cast<std::uintptr_t>(object));
}
// T cannot be deduced and is named by the caller; it must be the type the id was made from,
// because the cast checks nothing.
template <typename T, typename Id>
T* objectOf(Id id) {
    return reinterpret_cast<T*>(id);
}

}  // namespace

EngineId EngineLibrary::createEngine(const EngineProject& project) {
    // The wide strings need names: the description holds only pointers into them, which must stay
    // valid until UiEngineCreate returns.
    const std::wstring assets = widen(project.assetsPath);
    const std::wstring icuData = widen(project.icuDataPath);
    const std::wstring library = widen(project.applicationLibraryPath);
    // These pointers refer to the project's own strings, so nothing is copied.
    std::vector<const char*> arguments;
    for (const std::string& argument : project.entryArguments) arguments.push_back(argument.c_str());

    const UiEngineProject description{assets.c_str(), icuData.c_str(), library.c_str(),
                                      static_cast<int>(arguments.size()),
                                      arguments.empty() ? nullptr : arguments.data()};
    return idOf<EngineId>(UiEngineCreate(&description));
}

ControllerId EngineLibrary::createViewController(int width, int height, EngineId engine) {
    // A refusal comes back as the id 0, and the engine then still has to be destroyed by the
    // caller.
    return idOf<ControllerId>(UiEngineViewControllerCreate(width, height, objectOf<UiEngine>(engine)));
}

EngineId EngineLibrary::controllerEngine(ControllerId controller) {
    // The engine still belongs to the controller, so this id must not go to destroyEngine.
    return idOf<EngineId>(UiEngineViewControllerGetEngine(objectOf<UiEngineViewController>(controller)));
}

ViewId EngineLibrary::controllerView(ControllerId controller) {
    return idOf<ViewId>(UiEngineViewControllerGetView(objectOf<UiEngineViewController>(controller)));
}

NativeView EngineLibrary::viewNativeWindow(ViewId view) {
    return idOf<NativeView>(UiEngineViewGetWindow(objectOf<UiEngineView>(view)));
}

std::optional<std::intptr_t> EngineLibrary::forwardWindowMessage(ControllerId controller, WindowId window,
                                                                 const WindowMessage& message) {
    LRESULT result = 0;
    // An empty result means that nobody handled the message, which differs from a message handled
    // with the result 0. The library sees the raw code and parameters, not the host's kind.
    if (!UiEngineViewControllerHandleTopLevelMessage(objectOf<UiEngineViewController>(controller),
                                                     reinterpret_cast<HWND>(window), message.code,
                                                     message.wparam, message.lparam, &result))
        return std::nullopt;
    return result;
}

void EngineLibrary::reloadSystemFonts(EngineId engine) {
    UiEngineReloadSystemFonts(objectOf<UiEngine>(engine));
}

unsigned EngineLibrary::monitorDpi(MonitorId monitor) {
    return UiEngineGetMonitorDpi(reinterpret_cast<HMONITOR>(monitor));
}

engine::PluginRegistrar* EngineLibrary::pluginRegistrar(EngineId engine, const std::string& name) {
    return UiEngineGetPluginRegistrar(objectOf<UiEngine>(engine), name.c_str());
}

void EngineLibrary::resyncOutputStreams() {
    UiEngineResyncOutputStreams();
}

void EngineLibrary::destroyViewController(ControllerId controller) {
    // The engine and view ids obtained from this controller are invalid afterwards.
    UiEngineViewControllerDestroy(objectOf<UiEngineViewController>(controller));
}

void EngineLibrary::destroyEngine(EngineId engine) {
    UiEngineDestroy(objectOf<UiEngine>(engine));
}

}  // namespace host
