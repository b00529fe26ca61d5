#pragma once

// The headless tester: shows pages without a display, finds elements by text, key or kind, taps
// them, enters text, chooses menu entries and rebuilds after dispatches. It is the screen position
// (ui::Context) of the pages it shows, with recording fakes of the navigator, dialogs, overlay and
// toasts, so a test asserts "pushed route X with args Y", "overlay showed error Z" and answers
// dialogs. The PDF viewers of the pages it builds fetch their documents and follow their
// controllers without a display (headless_pdf_viewers.h).
//
//   ui::test::Tester t;
//   t.open(makeLoginPage());
//   t.enterText(ui::test::byHint("学号"), "s1");
//   t.tap(ui::test::byText("登入"));
//   EXPECT_EQ(t.navigator().lastPush()->route, "windtab_page");

#include "ui/core/node.h"
#include "ui/core/pending.h"
#include "ui/core/runtime.h"
#include "ui/core/screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::test {

class HeadlessPdfViewers;

// Matches elements of the current screen.
struct Finder {
    std::string description;
    std::function<bool(const Node&)> match;
    std::shared_ptr<const Finder> within;  // set: only matches inside an element matching it
};

Finder byText(std::string text);  // the exact text of a text (or check box label)
Finder byTextContaining(std::string part);
Finder byKey(std::string key);
Finder byKind(std::string kind);
Finder byIcon(std::string name);         // icons and icon buttons
Finder byHint(std::string hintOrLabel);  // text fields by hint or label, date fields by hint
// Elements matching `finder` that lie inside an element matching `ancestor`.
Finder inside(Finder ancestor, Finder finder);

class FakeNavigator : public Navigator {
  public:
    struct Push {
        std::string route;
        Args args;
        bool replacement = false;
    };

    QCoro::Task<Value> pushNamed(std::string route, Args args = {}) override;
    void pushReplacementNamed(std::string route, Args args = {}) override;
    void replace(const Page& page, std::string route, Args args = {}) override;
    void pop(Value result = {}) override;
    bool canPop() const override { return entries_.size() > 1; }

    // With routes, pushed routes build their pages, which the tester then shows. Without, pushes are
    // only recorded (the entry stands on the stack without a page until it is popped).
    void setRoutes(RouteGenerator routes) { routes_ = std::move(routes); }

    const std::vector<Push>& pushes() const { return pushes_; }
    std::optional<Push> lastPush() const;
    // Results handed to pop, in order.
    const std::vector<Value>& pops() const { return pops_; }
    // Route names from the bottom to the top ("" for a page opened directly).
    std::vector<std::string> stack() const;
    // The top entry's page (nullptr for a recorded-only entry or an empty stack).
    Page* topPage() const;
    // Ends the top entry as if its page popped with `result`.
    void finish(Value result = {}) { pop(std::move(result)); }

  private:
    friend class Tester;
    struct Entry {
        std::string route;
        Args args;
        std::unique_ptr<Page> page;
        std::shared_ptr<PendingValue> result;
        std::shared_ptr<bool> dirty = std::make_shared<bool>(true);
        Element tree;
    };
    void add(std::string route, Args args, std::unique_ptr<Page> page, std::shared_ptr<PendingValue> result);
    std::unique_ptr<Entry> makeEntry(std::string route, Args args, std::unique_ptr<Page> page,
                                     std::shared_ptr<PendingValue> result);
    void attach(Entry& entry);

    Context* context_ = nullptr;
    bool closing_ = false;  // the tester is being torn down: nothing new opens
    PendingDeliveries delivering_;
    RouteGenerator routes_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Push> pushes_;
    std::vector<Value> pops_;
};

class FakeDialogs : public Dialogs {
  public:
    struct Open {
        DialogRequest request;
        Element content;
        std::shared_ptr<PendingValue> result;
    };

    QCoro::Task<Value> show(DialogRequest request) override;

    bool isOpen() const { return !open_.empty(); }
    int openCount() const { return static_cast<int>(open_.size()); }
    const Open& top() const;
    // Closes the top dialog with `result`, as its own buttons would.
    void answer(Value result);
    // A tap on the barrier: closes the top dialog with an empty result if it allows that.
    void tapOutside();
    int shownCount() const { return shown_; }
    const std::vector<Value>& results() const { return results_; }

  private:
    friend class Tester;
    void close(const std::shared_ptr<PendingValue>& which, Value result);
    std::vector<Open> open_;
    std::vector<Value> results_;
    int shown_ = 0;
    bool closing_ = false;
    PendingDeliveries delivering_;
};

class FakeOverlay : public Overlay {
  public:
    enum class Kind { loading, info, success, error, dismissed };
    struct Event {
        Kind kind;
        std::string text;
        // How a message is shown (the default for busy texts and dismissals).
        MessageLook look = {};
        friend bool operator==(const Event&, const Event&) = default;
    };

    Loading showLoading(std::string text) override;
    // Records a `dismissed` event when a busy text not dismissed before ends.
    void dismiss(Loading loading) override;
    Showing showMessage(Message kind, std::string text, MessageLook look, std::function<void()> shown) override;
    // Takes the message off the screen, unless another has taken its place; its call-back does
    // not run.
    void endMessage(Showing message) override;

    const std::vector<Event>& events() const { return events_; }
    // What the overlay shows now: the newest busy text until dismissed, a message until its time is
    // over or it is tapped away.
    std::optional<Event> current() const;
    // The texts shown with `kind`, in order.
    std::vector<std::string> texts(Kind kind) const;
    // Ends the message on screen, as its time running out or a tap does: it disappears and its
    // call-back runs.
    void completeMessage();
    // When set (the default), the tester ends messages whenever it settles.
    bool autoComplete = true;

  private:
    std::vector<Event> events_;
    LoadingShowings loadings_;
    std::optional<Event> message_;
    Showing shownMessage_ = 0;  // the message on screen
    Showing lastMessage_ = 0;
    std::function<void()> pendingShown_;
};

class FakeToasts : public Toasts {
  public:
    void show(Toast toast) override;
    void cancelAll() override;
    // Every toast on screen has stayed its time: it leaves the screen.
    void expire();
    const std::vector<Toast>& shown() const { return shown_; }
    const std::vector<Toast>& visible() const { return visible_; }
    int cancelCount() const { return cancels_; }

  private:
    std::vector<Toast> shown_;
    std::vector<Toast> visible_;
    int cancels_ = 0;
};

class Tester : public Context {
  public:
    Tester();
    ~Tester() override;

    FakeNavigator& navigator() override { return navigator_; }
    FakeDialogs& dialogs() override { return dialogs_; }
    FakeOverlay& overlay() override { return overlay_; }
    FakeToasts& toasts() override { return toasts_; }
    WindowMetrics windowMetrics() const override { return windowMetrics_; }

    // Gives the pages a window of another size (1280 x 720 until then, the size the program opens
    // its window at); every page is built again.
    void resizeWindow(double width, double height);

    // Shows `page` as the first page of the navigator.
    void open(std::unique_ptr<Page> page);
    // Builds the first page through `routes`, which also serve later pushes.
    void openRoute(RouteGenerator routes, std::string route, Args args = {});
    // Shows a plain element tree (no page).
    void show(Element element);

    // The top page's current screen, rebuilt when the page said it changed.
    Element tree();
    // How many times pages were built.
    int buildCount() const { return builds_; }

    std::vector<const Node*> findAll(const Finder& finder);
    // The one element matching; throws with a dump of the screen when none or several match.
    const Node& find(const Finder& finder);
    bool exists(const Finder& finder) { return !findAll(finder).empty(); }
    int count(const Finder& finder) { return static_cast<int>(findAll(finder).size()); }
    // The texts of every text element under the matching element, in order.
    std::vector<std::string> textsIn(const Finder& finder);
    // The screen as indented lines of kinds, keys and texts.
    std::string dump();

    // Taps the element (or the nearest enclosing one that reacts to taps). Returns false when the
    // tap reached a disabled control, or when an overlay message was on screen: the tap then
    // closes the message and reaches nothing beneath. Throws when nothing there reacts.
    bool tap(const Finder& finder);
    void longPress(const Finder& finder);
    // Types `text` into the field: it takes the focus, its controller holds the text, change runs.
    void enterText(const Finder& field, std::string text);
    // Completes the entry of the field (Enter or the keyboard's action key).
    void submit(const Finder& field);
    // Chooses the entry labelled `label` of a pop-up menu, drop-down field, radio group, navigation
    // pane, tab bar or toggle strip. Returns false when an overlay message was on screen: the click
    // then closes the message and chooses nothing.
    bool choose(const Finder& finder, const std::string& label);
    // Chooses the day written "yyyy-MM-dd" in a date field's picker (any such text, a day that no
    // calendar has included).
    void pickDate(const Finder& field, const std::string& day);
    // Sets a check box to `value` (nothing when it already is).
    void setChecked(const Finder& finder, bool value);
    // Moves a page view (and its controller) to `page`, as a swipe would.
    void showPage(const Finder& pageView, int page);
    // Pulls a refresh list past its top (or its end) and lets go. Returns whether that started a
    // refresh (a load); it does not while one of them runs, nor a load when there is no more.
    bool pullDown(const Finder& list) { return pull(list, true); }
    bool pullUp(const Finder& list) { return pull(list, false); }
    // A back request (Esc): closes a dismissible dialog, else a PDF viewer's open bookmark panel,
    // else asks the page, else pops a page above the first; at the first page it does nothing
    // unless the page leaves the application.
    void back();
    // How many back requests left the application.
    int applicationLeft() const { return left_; }

    // Runs queued work (resumed coroutines, queued calls), ends overlay messages when set to, and
    // repeats until nothing is left.
    void settle();

  private:
    struct Shot {
        Element element;
        int parent;
    };
    const std::vector<Shot>& snapshot();
    const Shot& findShot(const Finder& finder);
    bool matches(const Finder& finder, int shot);
    Element build(FakeNavigator::Entry& entry);
    bool pull(const Finder& list, bool down);
    // Whether a message on screen takes a click (and closes at it).
    bool messageTakesClick();

    FakeNavigator navigator_;
    FakeDialogs dialogs_;
    FakeOverlay overlay_;
    FakeToasts toasts_;
    WindowMetrics windowMetrics_{.width = 1280, .height = 720};
    std::vector<Shot> shots_;
    bool shotsValid_ = false;
    int builds_ = 0;
    int left_ = 0;
    std::unique_ptr<HeadlessPdfViewers> pdfViewers_;
};

// The window's runtime as the module sees it, recording what the module asked of it.
class FakeRuntime : public Runtime {
  public:
    void runApp(Application app) override {
        app_ = std::move(app);
        ++runs_;
    }
    FakeToasts& toasts() override { return toasts_; }
    void setSystemBarColors(std::uint32_t statusBar, std::uint32_t navigationBar) override {
        statusBar_ = statusBar;
        navigationBar_ = navigationBar;
    }

    const std::optional<Application>& app() const { return app_; }
    int runCount() const { return runs_; }
    std::optional<std::uint32_t> statusBarColor() const { return statusBar_; }
    std::optional<std::uint32_t> navigationBarColor() const { return navigationBar_; }

  private:
    std::optional<Application> app_;
    int runs_ = 0;
    FakeToasts toasts_;
    std::optional<std::uint32_t> statusBar_, navigationBar_;
};

}  // namespace ui::test
