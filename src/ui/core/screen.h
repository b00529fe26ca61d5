#pragma once

#include "ui/core/element.h"
#include "ui/core/value.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class Context;

// What a page does with a back request (Esc, Alt+Left, mouse back).
enum class Back {
    // Not the page's affair: the navigator closes the page, unless it is the first one, where the
    // request does nothing.
    pass,
    // The page answered it itself and stays.
    taken,
    // The application is left (a shell that leaves on a second request).
    leave,
};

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
    // A back request (Esc, Alt+Left, mouse back).
    virtual Back handleBack() { return Back::pass; }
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

// How long a message stays and what it covers. A message stays the short time unless its caller
// names another.
inline constexpr std::chrono::milliseconds kShortMessage{2000};
struct MessageLook {
    std::chrono::milliseconds duration = kShortMessage;
    // A dark mask over the pages beneath the message.
    bool darkMask = false;
    friend bool operator==(const MessageLook&, const MessageLook&) = default;
};

// The app-wide loading overlay above every page. Its busy text lets input through to the page
// beneath; a message takes the taps instead: a tap closes it and goes no further. Pages show on it
// through a PageOverlay of their own, so that what a page shows ends with the page.
class Overlay {
  public:
    enum class Message { info, success, error };
    // One showing of the busy text; 0 is none.
    using Loading = std::uint64_t;
    // One showing of a message; 0 is none.
    using Showing = std::uint64_t;

    virtual ~Overlay() = default;
    // Shows the busy text until this showing is dismissed. Showings overlap: the overlay shows the
    // newest busy text not yet dismissed, and hides once none is left. A busy text takes the place
    // of a message on screen (whose call-back then does not run).
    virtual Loading showLoading(std::string text) = 0;
    // Ends that showing only: another busy text or a message on screen stays. Nothing for a showing
    // that has ended already.
    virtual void dismiss(Loading loading) = 0;
    // Shows the message for `look.duration`, or until a tap closes it; `shown` runs once it is gone
    // that way. A message takes the place of the one on screen (whose call-back then does not run).
    // Busy texts not yet dismissed show again after it.
    virtual Showing showMessage(Message kind, std::string text, MessageLook look, std::function<void()> shown) = 0;
    // Takes that message off the screen while it is still there, as one that another takes the
    // place of: its call-back does not run, and the busy text it covered shows again. Nothing for a
    // message that has gone already.
    virtual void endMessage(Showing message) = 0;

    void showInfo(std::string text, std::function<void()> shown = {}) {
        showMessage(Message::info, std::move(text), {}, std::move(shown));
    }
    void showSuccess(std::string text, std::function<void()> shown = {}) {
        showMessage(Message::success, std::move(text), {}, std::move(shown));
    }
    void showError(std::string text, std::function<void()> shown = {}) {
        showMessage(Message::error, std::move(text), {}, std::move(shown));
    }
};

// The busy texts an overlay shows and has not dismissed, oldest first: what its implementations
// keep to show the newest.
class LoadingShowings {
  public:
    Overlay::Loading add(std::string text);
    // False when `loading` had ended already.
    bool remove(Overlay::Loading loading);
    // The newest busy text not dismissed; null when there is none.
    const std::string* newest() const;

  private:
    std::vector<std::pair<Overlay::Loading, std::string>> live_;
    Overlay::Loading next_ = 1;
};

// The overlay as one page shows on it: busy texts and messages go to the app's overlay, and those
// still on screen end when the page closes (its effects may go on waiting, unseen), so that
// nothing of a page lies over the screen beneath it; from then on it shows nothing. A page that
// says something before it closes itself waits until the message has gone (kit::closeWhenShown).
class PageOverlay final : public Overlay {
  public:
    explicit PageOverlay(Overlay& app) : app_(app) {}
    PageOverlay(const PageOverlay&) = delete;
    PageOverlay& operator=(const PageOverlay&) = delete;

    Loading showLoading(std::string text) override;
    void dismiss(Loading loading) override;
    Showing showMessage(Message kind, std::string text, MessageLook look, std::function<void()> shown) override;
    void endMessage(Showing message) override;

    // The page has closed: its busy texts and its message end.
    void end();

  private:
    Overlay& app_;
    std::vector<Loading> loadings_;
    // The page's newest message: the app's overlay shows one message at a time, so an older one
    // of the page has gone already.
    Showing message_ = 0;
    bool ended_ = false;
};

// The loading overlay for as long as the scope lives: it is hidden when the scope ends, however it
// ends (a return, an exception, an effect stopped because its page closed), or earlier by `hide`.
// It hides only its own busy text.
class LoadingScope {
  public:
    LoadingScope(Overlay& overlay, std::string text)
        : overlay_(&overlay), loading_(overlay.showLoading(std::move(text))) {}
    LoadingScope(LoadingScope&& other) noexcept
        : overlay_(std::exchange(other.overlay_, nullptr)), loading_(std::exchange(other.loading_, 0)) {}
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
    LoadingScope& operator=(LoadingScope&&) = delete;
    ~LoadingScope() { hide(); }

    // The showing of the busy text; 0 once hidden, or when none was shown.
    Overlay::Loading loading() const { return loading_; }

    // Hides the busy text now; the end of the scope then does nothing more.
    void hide() {
        const Overlay::Loading loading = std::exchange(loading_, 0);
        Overlay* overlay = std::exchange(overlay_, nullptr);
        if (overlay && loading != 0) overlay->dismiss(loading);
    }

  private:
    Overlay* overlay_;
    Overlay::Loading loading_ = 0;
};

// The requests of one kind that quick taps can start again before the last one has answered (a
// level strip, a line menu): how many were started, whether the newest has ended, and the busy text
// of the newest while it runs.
struct NewestRequests {
    std::uint64_t started = 0;
    std::uint64_t ended = 0;  // the last request that ended while it was the newest
    Overlay* overlay = nullptr;
    Overlay::Loading shown = 0;
};

// Where a piece of work stands among the requests of a kind: it is current until a request of the
// kind starts after it. A request holds one for itself; work that only adds to what the newest
// request brought (the next page of its list) takes one of the requests as they stand.
class NewestMark {
  public:
    NewestMark(std::shared_ptr<NewestRequests> kind, std::uint64_t serial)
        : kind_(std::move(kind)), serial_(serial) {}

    // Whether no request of the kind was started after this mark was taken.
    bool isNewest() const { return kind_ && kind_->started == serial_; }
    // Whether the newest request of the kind is still on its way.
    bool newestRuns() const { return kind_ && kind_->ended != kind_->started; }

  private:
    std::shared_ptr<NewestRequests> kind_;
    std::uint64_t serial_;
};

// The loading overlay of one request of such a kind: the newest request wins. A request started
// later takes the place of this one's busy text, so that an older request neither keeps the
// overlay up after the newer one has answered nor cuts the newer one's short; and only the newest
// is the newest (isNewest), so that an older reply is not shown over a newer choice.
class NewestLoadingScope {
  public:
    NewestLoadingScope(Overlay& overlay, std::string text, std::shared_ptr<NewestRequests> kind)
        : kind_(std::move(kind)), serial_(takeOver(*kind_)), scope_(overlay, std::move(text)) {
        *kind_ = {.started = serial_, .ended = kind_->ended, .overlay = &overlay, .shown = scope_.loading()};
    }
    NewestLoadingScope(NewestLoadingScope&& other) noexcept
        : kind_(std::move(other.kind_)), serial_(other.serial_), scope_(std::move(other.scope_)) {}
    NewestLoadingScope(const NewestLoadingScope&) = delete;
    NewestLoadingScope& operator=(const NewestLoadingScope&) = delete;
    NewestLoadingScope& operator=(NewestLoadingScope&&) = delete;
    ~NewestLoadingScope() { hide(); }

    // Whether no request of the kind was started after this one.
    bool isNewest() const { return mark().isNewest(); }
    NewestMark mark() const { return {kind_, serial_}; }
    // Ends this request's busy text now; the end of the scope then does nothing more. The request
    // counts as answered from here on.
    void hide() {
        scope_.hide();
        if (!isNewest()) return;
        kind_->shown = 0;
        kind_->ended = serial_;
    }

  private:
    // Ends the busy text of the request before this one; the serial number of this one.
    static std::uint64_t takeOver(NewestRequests& kind) {
        if (const Overlay::Loading shown = std::exchange(kind.shown, 0); kind.overlay && shown != 0)
            kind.overlay->dismiss(shown);
        return kind.started + 1;
    }

    std::shared_ptr<NewestRequests> kind_;
    std::uint64_t serial_;
    LoadingScope scope_;
};

enum class ToastPlace { bottom, center };

struct Toast {
    std::string text;
    std::uint32_t background = 0xFF000000;  // ARGB; the text is always white
    ToastPlace place = ToastPlace::bottom;
    // Runs once the toast has left the screen: its time is over, or it was cancelled.
    std::function<void()> gone = {};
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

// The screen position of one page: the app's navigator, dialogs, toasts and window, with a
// PageOverlay of the page's own over the app's overlay. Toasts stay the application's: they take
// no input and go by themselves, and the start-up one shows before any page exists.
class PageContext final : public Context {
  public:
    explicit PageContext(Context& app) : app_(app), overlay_(app.overlay()) {}

    Navigator& navigator() override { return app_.navigator(); }
    Dialogs& dialogs() override { return app_.dialogs(); }
    PageOverlay& overlay() override { return overlay_; }
    Toasts& toasts() override { return app_.toasts(); }
    WindowMetrics windowMetrics() const override { return app_.windowMetrics(); }

  private:
    Context& app_;
    PageOverlay overlay_;
};

}  // namespace ui
