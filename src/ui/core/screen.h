#pragma once

#include "ui/core/element.h"
#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace ui {

class Context;

// One live page instance as the navigator shows it. The page framework implements it.
class Page {
  public:
    virtual ~Page() = default;
    // The page's current screen description.
    virtual Element build() = 0;
    // Called once when the page is shown; `changed` is called by the page whenever it must be rebuilt.
    virtual void attach(Context& context, std::function<void()> changed) = 0;
    // The page is shown again after the page above it was popped.
    virtual void appear() {}
    // The page is removed from the navigator; nothing of it runs afterwards.
    virtual void dispose() {}
    // A back request (Esc, Alt+Left, mouse back). Returning true means the page handled it.
    virtual bool handleBack() { return false; }
};

// Builds the page registered under a route name; nullptr for a name that is not registered.
using RouteGenerator = std::function<std::unique_ptr<Page>(const std::string& route, const Args& args)>;

class Navigator {
  public:
    virtual ~Navigator() = default;
    // Pushes the route and resumes with the result the pushed page was popped with (null if none).
    virtual QCoro::Task<Value> pushNamed(std::string route, Args args = {}) = 0;
    // Replaces the top page by the route; the replaced page's opener keeps waiting for a result.
    virtual void pushReplacementNamed(std::string route, Args args = {}) = 0;
    // Puts the route in the place of `page` wherever it stands; pages opened above it stay where
    // they are. The replaced page's opener keeps waiting for a result. Does nothing when `page` is
    // not shown by this navigator.
    virtual void replace(const Page& page, std::string route, Args args = {}) = 0;
    // Pops the top page, handing `result` to its opener.
    virtual void pop(Value result = {}) = 0;
    virtual bool canPop() const = 0;
};

// The app-wide loading overlay above every page. It never blocks input beneath it.
class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual void showLoading(std::string text) = 0;
    // `shown` runs once the message has been displayed for its time and is gone.
    virtual void showInfo(std::string text, std::function<void()> shown = {}) = 0;
    virtual void showSuccess(std::string text, std::function<void()> shown = {}) = 0;
    virtual void showError(std::string text, std::function<void()> shown = {}) = 0;
    virtual void dismiss() = 0;
};

// The loading overlay for as long as the scope lives: it is hidden when the scope ends, however it
// ends (a return, an exception, an effect stopped because its page closed), or earlier by `hide`.
class LoadingScope {
  public:
    LoadingScope(Overlay& overlay, std::string text) : overlay_(&overlay) {
        overlay.showLoading(std::move(text));
    }
    LoadingScope(LoadingScope&& other) noexcept : overlay_(std::exchange(other.overlay_, nullptr)) {}
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
    LoadingScope& operator=(LoadingScope&&) = delete;
    ~LoadingScope() { hide(); }

    // Hides the overlay now; the end of the scope then does nothing more.
    void hide() {
        if (Overlay* overlay = std::exchange(overlay_, nullptr)) overlay->dismiss();
    }

  private:
    Overlay* overlay_;
};

// The loading overlay of one request of a kind that quick taps can start again before the last
// one has answered (a level strip, a line menu): the newest request wins. Only its end hides the
// overlay, so that an older reply cuts neither the newer request's overlay short nor the message it
// shows, and only it is the newest (isNewest), so that an older reply is not shown over a newer
// choice. The requests of one kind share `started`, the count of those started so far.
class NewestLoadingScope {
  public:
    NewestLoadingScope(Overlay& overlay, std::string text, std::shared_ptr<std::uint64_t> started)
        : overlay_(&overlay), started_(std::move(started)), serial_(++*started_) {
        overlay.showLoading(std::move(text));
    }
    NewestLoadingScope(NewestLoadingScope&& other) noexcept
        : overlay_(std::exchange(other.overlay_, nullptr)), started_(other.started_), serial_(other.serial_) {}
    NewestLoadingScope(const NewestLoadingScope&) = delete;
    NewestLoadingScope& operator=(const NewestLoadingScope&) = delete;
    NewestLoadingScope& operator=(NewestLoadingScope&&) = delete;
    ~NewestLoadingScope() { hide(); }

    // Whether no request of the kind was started after this one.
    bool isNewest() const { return *started_ == serial_; }
    // Ends this request's overlay now (hiding it only when this is the newest request); the end of
    // the scope then does nothing more.
    void hide() {
        if (Overlay* overlay = std::exchange(overlay_, nullptr); overlay && isNewest()) overlay->dismiss();
    }

  private:
    Overlay* overlay_;
    std::shared_ptr<std::uint64_t> started_;
    std::uint64_t serial_;
};

enum class ToastPlace { bottom, center };

struct Toast {
    std::string text;
    std::uint32_t background = 0xFF000000;  // ARGB; the text is always white
    ToastPlace place = ToastPlace::bottom;
};

class Toasts {
  public:
    virtual ~Toasts() = default;
    virtual void show(Toast toast) = 0;
    virtual void cancelAll() = 0;
};

struct DialogRequest {
    // Builds the dialog's content; `close` ends the dialog with a result.
    std::function<Element(std::function<void(Value)> close)> builder;
    // Whether a tap outside the dialog closes it (with an empty result).
    bool barrierDismissible = true;
};

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // Shows a modal dialog and resumes with the result it was closed with.
    virtual QCoro::Task<Value> show(DialogRequest request) = 0;
};

// The window the pages are shown in: its size in logical pixels, the pixels views lay out in, and
// how many device pixels one of them takes.
struct WindowMetrics {
    double width = 0;
    double height = 0;
    double devicePixelRatio = 1;
    friend bool operator==(const WindowMetrics&, const WindowMetrics&) = default;
};

// The screen position a view or an effect works from: navigation, dialogs, overlay, toasts and the
// window.
class Context {
  public:
    virtual ~Context() = default;
    virtual Navigator& navigator() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Overlay& overlay() = 0;
    virtual Toasts& toasts() = 0;
    // The window as it is now. Pages are built again whenever it changes size, so a view that
    // sizes something by the window follows it.
    virtual WindowMetrics windowMetrics() const = 0;
};

}  // namespace ui
