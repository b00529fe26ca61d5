#pragma once

#include "engine/channels/messenger.h"
#include "engine/channels/module.h"
#include "engine/channels/plugin_registrar.h"
#include "engine/channels/window_message.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QScreen;

namespace ui {
class Runtime;
}

namespace engine {

// Where the application lives. Relative paths are taken from the executable's directory, never
// from the current directory.
struct Project {
    std::string assetsPath;
    // Our engine takes its ICU from the system through Qt, so this file is not needed; the path is
    // kept so that a project describes the same layout everywhere.
    std::string icuDataPath;
    std::string applicationLibraryPath;
    std::vector<std::string> entryArguments;
};

// The directory the running executable lies in (not the current directory).
std::string executableDirectory();
// `path` if absolute, else `path` under `baseDirectory`.
std::string resolvePath(const std::string& path, const std::string& baseDirectory);

// The widget the module draws in, which is also the window's runtime.
struct RootView {
    std::unique_ptr<QWidget> widget;
    ui::Runtime* runtime = nullptr;  // the same object as `widget`
};
// Makes the root view; image assets are read from `assetsDirectory`.
using RootViewFactory = std::function<RootView(const std::string& assetsDirectory)>;
// The Qt renderer's root view.
RootView createDefaultRootView(const std::string& assetsDirectory);

class View;
class ViewController;

// The module loaded from the project with its message channels and plugin registrars. Runs the
// module once a view controller takes it over.
class Engine {
  public:
    // Resolves the project's paths against `baseDirectory` and loads the module; nullptr (with a
    // warning in the log) when the module cannot be loaded or has no entry point.
    static std::unique_ptr<Engine> create(Project project,
                                          const std::string& baseDirectory = executableDirectory());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The project with its paths resolved.
    const Project& project() const { return project_; }
    channels::Messenger& messenger() { return messenger_; }
    // The registrar of a plugin, created on first request; the same object for the same name.
    PluginRegistrar* registrar(const std::string& name);
    // Makes the view lay out its text again with the fonts the system now has.
    void reloadSystemFonts();
    // Asks the plugins' delegates, in registration order, whether one handles the message.
    std::optional<std::intptr_t> handleWindowMessage(const WindowMessage& message);

  private:
    class Registrar;
    class Host;
    friend class ViewController;

    Engine(Project project, void* library, CollegeModuleEntry entry);
    void attach(View* view);
    void runModule();

    Project project_;
    void* library_;
    CollegeModuleEntry entry_;
    channels::Messenger messenger_;
    std::map<std::string, std::unique_ptr<Registrar>> registrars_;
    std::vector<WindowMessageDelegate> delegates_;
    std::unique_ptr<Host> host_;
    View* view_ = nullptr;
    bool started_ = false;
};

// The widget the engine draws in; the host makes its native window a child of the main window.
class View {
  public:
    QWidget* nativeWindow() const { return widget_.data(); }
    ui::Runtime& runtime() const { return *runtime_; }
    ~View();

  private:
    friend class ViewController;
    View(QWidget* widget, ui::Runtime* runtime) : widget_(widget), runtime_(runtime) {}
    // The host re-parents the widget into its window; whoever goes first deletes it.
    QPointer<QWidget> widget_;
    ui::Runtime* runtime_;
};

// Owns the engine and its view. Creating it takes the engine over and starts the module on the
// next turn of the event loop, so that plugins registered right after creation see every call.
class ViewController {
  public:
    // Takes `engine` over (moves from it) and returns the controller; nullptr when there is no engine
    // or no view could be made, and then `engine` is left as it was.
    static std::unique_ptr<ViewController> create(int width, int height, std::unique_ptr<Engine>& engine,
                                                  const RootViewFactory& makeView = createDefaultRootView);
    // The view goes first, then the engine and with it the module's channels.
    ~ViewController();

    Engine* engine() const { return engine_.get(); }
    View* view() const { return view_.get(); }
    std::optional<std::intptr_t> handleTopLevelWindowMessage(const WindowMessage& message);

  private:
    ViewController(std::unique_ptr<Engine> engine, std::unique_ptr<View> view);
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<View> view_;
};

// The DPI of a screen in the units Qt places windows in (device-independent pixels).
unsigned monitorDpi(const QScreen* screen);

// Makes the engine's diagnostics follow standard output and error after the host reopened them.
void resyncOutputStreams();

// Hands an error the toolkit caught to the running module's handler (or the log).
void reportFrameworkError(std::exception_ptr error);

// The toolkit's application object for the host: an exception that escapes an event handler is
// reported as a framework error instead of ending the program.
class ToolkitApplication : public QApplication {
  public:
    ToolkitApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace engine
