#pragma once

// An embedded web view on Qt widgets. The web engine behind it (Qt WebEngine, which costs tens of
// megabytes once mapped) lives in a library of its own that the first view loads, so screens
// without a web view never map it.

#include <QtGlobal>

#include <functional>
#include <memory>
#include <string>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

namespace platform::webview {

struct ViewSettings {
    bool mediaPlaybackRequiresUserGesture = true;
};

// What a view tells the code that made it. Called on the UI thread, never while a call of that code
// into the view runs.
struct ViewCallbacks {
    // Asked for every top-level navigation whose destination is `view` or `outside`
    // (navigation.h); false cancels it. An outside address is never loaded, whatever the answer.
    // Unset: view addresses load, outside ones are dropped.
    std::function<bool(const std::string& url)> navigation;
    // A message the page wrote to its console.
    std::function<void(const std::string& message)> consoleMessage;
};

// One view. Device permissions that a page asks for are denied; a page that opens a window (a
// link with a target, window.open) loads the window's address in the same view. A right click
// opens no menu.
class View {
  public:
    virtual ~View() = default;
    // The view's widget, owned by the parent it was created under; the View lives as long as it.
    virtual QWidget* widget() = 0;
    // Starts loading `url` (it goes through the navigation rule like any other navigation).
    virtual void load(const std::string& url) = 0;
    virtual void goBack() = 0;
    virtual void goForward() = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // The address shown ("" before the first page).
    virtual std::string url() const = 0;
};

// A new view under `parent`, or null when the engine library cannot be loaded (a line is logged).
// Takes effect on the UI thread only. The View is deleted with its widget.
View* createView(QWidget* parent, const ViewSettings& settings, ViewCallbacks callbacks);

// Whether the engine library has been loaded into this process.
bool engineLoaded();

// Where the engine library is looked for; by default the directory of the library (or program) that
// holds this code, which is where the build puts it. For programs built elsewhere, such as tests.
void setEngineDirectory(std::string directory);

// The entry point of the engine library, found by name.
using CreateViewFunction = View* (*)(QWidget* parent, const ViewSettings& settings, ViewCallbacks callbacks);
inline constexpr const char* kCreateViewSymbol = "collegeCreateWebEngineView";
inline constexpr const char* kEngineLibraryFile = "libplatform_webview_engine.so";

}  // namespace platform::webview
