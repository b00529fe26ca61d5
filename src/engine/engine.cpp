/*
 * Loads the application module as a shared library and runs it inside a Qt widget. Engine::create
 * resolves the paths and opens the library; ViewController::create makes the root view, takes the
 * engine over and attaches the view, which queues the module's entry point on the event loop. The
 * module then works through Host and plugins through a Registrar; both refer back to the one
 * Engine and so share its messenger and view. Exceptions caught in ToolkitApplication::notify or
 * at the entry point go to reportFrameworkError, whose handler is process-wide rather than held by
 * an engine.
 */
#include "engine/engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QScreen>
#include <QWidget>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <iostream>
#include <utility>

Q_LOGGING_CATEGORY(lcEngine, "college.engine")

namespace engine {

namespace {

FrameworkErrorHandler& frameworkErrorHandler() {
    static FrameworkErrorHandler handler;
    return handler;
}

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

void reportFrameworkError(std::exception_ptr error) {
    if (const auto& handler = frameworkErrorHandler()) {
        try {
            // If the handler itself throws, control falls through to the log line below, so the
            // original error is still recorded.
            handler(error);
            return;
        } catch (...) {
            qCWarning(lcEngine) << "the framework error handler threw";
        }
    }
    qCWarning(lcEngine) << "framework error:" << describe(error).c_str();
}

// The OpenGL context that Qt WebEngine draws through is made by the renderer when a web view or
// video is first shown, not here: made at start, it maps the whole OpenGL stack into every client.
ToolkitApplication::ToolkitApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ToolkitApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportFrameworkError(std::current_exception());
        // Tells Qt the event was handled, since the receiver's own answer was lost with the
        // exception.
        return true;
    }
}

std::string executableDirectory() {
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    // Covers calls made before the application object exists. The link is resolved and its last
    // section dropped, so /opt/app/host gives /opt/app.
    if (dir.isEmpty())
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2);
    return dir.toStdString();
}

std::string resolvePath(const std::string& path, const std::string& baseDirectory) {
    const QString p = QString::fromStdString(path);
    if (QDir::isAbsolutePath(p)) return QDir::cleanPath(p).toStdString();
    // For example, data/app.so with the base /opt/app gives /opt/app/data/app.so; cleanPath also
    // folds "." and ".." parts.
    return QDir::cleanPath(QDir(QString::fromStdString(baseDirectory)).filePath(p)).toStdString();
}

unsigned monitorDpi(const QScreen* screen) {
    if (!screen) return 96;
    return static_cast<unsigned>(std::lround(screen->logicalDotsPerInch()));
}

void resyncOutputStreams() {
    // Diagnostics go through Qt's message handler straight to descriptor 2, so they follow a reopened
    // standard error by themselves; only the buffered C++ and C streams need flushing.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
}

// --- plugin registrars --------------------------------------------------------------------------

class Engine::Registrar final : public PluginRegistrar {
  public:
    Registrar(std::string name, Engine& engine) : name_(std::move(name)), engine_(engine) {}
    const std::string& name() const override { return name_; }
    channels::Messenger& messenger() override { return engine_.messenger_; }
    // Reads the engine's current view on each call, so it turns null again once the view
    // controller starts tearing down.
    QWidget* view() const override { return engine_.view_ ? engine_.view_->nativeWindow() : nullptr; }
    void addWindowMessageDelegate(WindowMessageDelegate delegate) override {
        // Empty delegates are dropped here because handleWindowMessage calls each stored one
        // without testing it.
        if (delegate) engine_.delegates_.push_back(std::move(delegate));
    }

  private:
    std::string name_;
    Engine& engine_;
};

// --- what the module sees -----------------------------------------------------------------------

class Engine::Host final : public ModuleHost {
  public:
    explicit Host(Engine& engine) : engine_(engine) {}
    // The handler is process-wide and may hold module code, so it must not outlive the host; later
    // errors go to the log.
    ~Host() override { frameworkErrorHandler() = nullptr; }
    // Needs an attached view, as the pointer is not tested; attach sets it before making the Host.
    ui::Runtime& runtime() override { return engine_.view_->runtime(); }
    channels::Messenger& messenger() override { return engine_.messenger_; }
    const std::string& assetsDirectory() const override { return engine_.project_.assetsPath; }
    const std::vector<std::string>& entryArguments() const override {
        return engine_.project_.entryArguments;
    }
    void setFrameworkErrorHandler(FrameworkErrorHandler handler) override {
        frameworkErrorHandler() = std::move(handler);
    }

  private:
    Engine& engine_;
};

// --- engine -------------------------------------------------------------------------------------

std::unique_ptr<Engine> Engine::create(Project project, const std::string& baseDirectory) {
    project.assetsPath = resolvePath(project.assetsPath, baseDirectory);
    project.icuDataPath = resolvePath(project.icuDataPath, baseDirectory);
    project.applicationLibraryPath = resolvePath(project.applicationLibraryPath, baseDirectory);
    if (!QFileInfo(QString::fromStdString(project.assetsPath)).isDir()) {
        // Not fatal: a module without assets of its own still runs.
        qCInfo(lcEngine) << "no asset directory at" << project.assetsPath.c_str();
    }

    // The module stays mapped after dlclose: Qt may still hold queued calls into its code while the
    // event loop winds down.
    void* library = dlopen(project.applicationLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
        qCWarning(lcEngine) << "cannot load the module:" << dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<CollegeModuleEntry>(dlsym(library, COLLEGE_MODULE_ENTRY_SYMBOL));
    if (!entry) {
        qCWarning(lcEngine) << "the module" << project.applicationLibraryPath.c_str() << "has no entry point"
                            << COLLEGE_MODULE_ENTRY_SYMBOL;
        // No Engine owns the handle yet, so this path has to close it. After the return below,
        // ~Engine does.
        dlclose(library);
        return nullptr;
    }
    return std::unique_ptr<Engine>(new Engine(std::move(project), library, entry));
}

Engine::Engine(Project project, void* library, CollegeModuleEntry entry)
    : project_(std::move(project)), library_(library), entry_(entry) {}

Engine::~Engine() {
    // The host and registrars refer to this engine and go before the library is closed. messenger_
    // and delegates_ are destroyed only after this body; RTLD_NODELETE keeps the module's code
    // mapped for any handlers they still hold.
    host_.reset();
    registrars_.clear();
    if (library_) dlclose(library_);
}

PluginRegistrar* Engine::registrar(const std::string& name) {
    // The first request inserts an empty slot, filled below. Later insertions do not move the
    // registrar, so pointers handed out stay valid until the engine is destroyed.
    auto& slot = registrars_[name];
    if (!slot) slot = std::make_unique<Registrar>(name, *this);
    return slot.get();
}

void Engine::reloadSystemFonts() {
    QWidget* root = view_ ? view_->nativeWindow() : nullptr;
    if (!root) return;
    // Qt picks up the system's fonts on its own; the view's text must still be laid out again.
    QEvent change(QEvent::FontChange);
    // sendEvent delivers synchronously and does not take ownership, so one event on the stack can
    // serve the root and all its descendants.
    QCoreApplication::sendEvent(root, &change);
    for (QWidget* child : root->findChildren<QWidget*>()) QCoreApplication::sendEvent(child, &change);
    root->update();
}

std::optional<std::intptr_t> Engine::handleWindowMessage(const WindowMessage& message) {
    // A delegate may add another while it runs; index, not iterators.
    for (std::size_t i = 0; i < delegates_.size(); ++i) {
        // Copied because a delegate that adds another can make the vector reallocate, which would
        // destroy the function while it runs.
        const WindowMessageDelegate delegate = delegates_[i];
        if (auto result = delegate(message)) return result;
    }
    return std::nullopt;
}

void Engine::attach(View* view) {
    view_ = view;
    host_ = std::make_unique<Host>(*this);
    // The widget is the context object: if it is destroyed before the event loop gets here, Qt
    // drops the call and the captured engine is not touched.
    QMetaObject::invokeMethod(
        view->nativeWindow(), [this] { runModule(); }, Qt::QueuedConnection);
}

void Engine::runModule() {
    if (started_ || !view_) return;
    // Set before the entry point runs, so the module is not started a second time even if it
    // throws.
    started_ = true;
    int result = 0;
    try {
        result = entry_(host_.get());
    } catch (...) {
        reportFrameworkError(std::current_exception());
        // A thrown exception counts as a failed start. Either kind of failure is only logged; the
        // engine and view stay up.
        result = -1;
    }
    if (result != 0) qCWarning(lcEngine) << "the module's entry point returned" << result;
}

// --- view and controller ------------------------------------------------------------------------

View::~View() {
    // The QPointer is null if a parent widget has already deleted this one, and deleting null does
    // nothing.
    delete widget_.data();
}

std::unique_ptr<ViewController> ViewController::create(int width, int height, std::unique_ptr<Engine>& engine,
                                                       const RootViewFactory& makeView) {
    if (!engine || !makeView) return nullptr;
    RootView root = makeView(engine->project().assetsPath);
    if (!root.widget || !root.runtime) {
        qCWarning(lcEngine) << "the renderer could not make the root view";
        return nullptr;
    }
    // Negative sizes become zero: -5 by 300 gives 0 by 300.
    root.widget->resize(std::max(width, 0), std::max(height, 0));
    std::unique_ptr<View> view(new View(root.widget.release(), root.runtime));
    // The engine is moved only here, after every check has passed, so the earlier null returns
    // leave it with the caller.
    return std::unique_ptr<ViewController>(new ViewController(std::move(engine), std::move(view)));
}

ViewController::ViewController(std::unique_ptr<Engine> engine, std::unique_ptr<View> view)
    : engine_(std::move(engine)), view_(std::move(view)) {
    engine_->attach(view_.get());
}

ViewController::~ViewController() {
    // The module's pages go with the view; nothing may reach the view through the engine after that.
    engine_->view_ = nullptr;
    // The engine goes last, so module code run by the widgets' destructors still finds the
    // messenger alive.
    view_.reset();
    engine_.reset();
}

std::optional<std::intptr_t> ViewController::handleTopLevelWindowMessage(const WindowMessage& message) {
    return engine_->handleWindowMessage(message);
}

}  // namespace engine
