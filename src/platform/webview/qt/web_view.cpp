#include "platform/webview/qt/web_view.h"

#include <QLoggingCategory>
#include <QString>

#include <dlfcn.h>

Q_LOGGING_CATEGORY(lcWebView, "college.platform.webview")

namespace platform::webview {

namespace {

// The directory of the library this code is linked into: the engine library is built beside it.
std::string ownDirectory() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&createView), &info) || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

struct Engine {
    std::string directory;
    bool tried = false;
    CreateViewFunction create = nullptr;
};

Engine& engine() {
    static Engine e;
    return e;
}

CreateViewFunction loadEngine() {
    Engine& e = engine();
    if (e.tried) return e.create;
    e.tried = true;
    const std::string file = (e.directory.empty() ? ownDirectory() : e.directory) + "/" + kEngineLibraryFile;
    // Never unloaded: Chromium's threads outlive any attempt to close it.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        qCWarning(lcWebView) << "web engine not available:" << dlerror();
        return nullptr;
    }
    e.create = reinterpret_cast<CreateViewFunction>(dlsym(library, kCreateViewSymbol));
    if (!e.create) qCWarning(lcWebView) << "web engine library without its entry point:" << file.c_str();
    return e.create;
}

}  // namespace

View* createView(QWidget* parent, const ViewSettings& settings, ViewCallbacks callbacks) {
    CreateViewFunction create = loadEngine();
    return create ? create(parent, settings, std::move(callbacks)) : nullptr;
}

void setEngineDirectory(std::string directory) {
    engine().directory = std::move(directory);
}

bool engineLoaded() {
    return engine().create != nullptr;
}

}  // namespace platform::webview
