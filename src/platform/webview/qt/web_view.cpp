/*
 * Forwards view creation to a function looked up in a separately loaded engine library. The first
 * createView makes the one load attempt, and its outcome stays in a process-wide record that
 * engineLoaded reads. A directory given to setEngineDirectory counts only if it is set before that
 * attempt.
 */
#include "platform/webview/qt/web_view.h"
#include "shared/library/entry_point.h"

#include <QLoggingCategory>
#include <QString>

Q_LOGGING_CATEGORY(lcWebView, "college.platform.webview")

namespace platform::webview {

namespace {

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
    // Set before the attempt so that a failure is remembered too: later calls return null without
    // another lookup or log line.
    e.tried = true;
    // The engine library is built beside the library this code is linked into; Chromium's threads
    // outlive any attempt to close it.
    const std::string directory =
        e.directory.empty() ? shared::library::directoryOf(reinterpret_cast<const void*>(&createView)) : e.directory;
    std::string problem;
    e.create = reinterpret_cast<CreateViewFunction>(
        shared::library::entryPoint(directory + "/" + kEngineLibraryFile, kCreateViewSymbol, problem));
    if (!e.create) qCWarning(lcWebView) << "web engine not available:" << problem.c_str();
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
    // Starts no load, so the answer is false before the first view as well as after a failed
    // attempt.
    return engine().create != nullptr;
}

}  // namespace platform::webview
