/*
 * Simulates a web view by keeping a history and a position in it, with no page loaded. Top-level
 * moves, whether from a test or through the controller, pass allows() before they are recorded as
 * loads. That check may run the page's callback and settle the tester, so the screen can change
 * midway. create() has to run once before navigate(), which throws otherwise.
 */
#include "ui/core/web_view_tester.h"

#include "platform/webview/navigation.h"

#include <stdexcept>

namespace ui::test {

struct FakeWebView::State {
    Tester* tester = nullptr;
    Finder finder;
    std::vector<std::string> history;
    // Position of the shown address in history; -1 until a first navigation succeeds.
    int index = -1;
    std::vector<std::string> loads;
    std::vector<std::string> asked;
    bool created = false;

    const WebViewProps& props() { return tester->find(finder).get<WebViewProps>(); }

    // Whether the view carries out a navigation to `url`, as the real view decides.
    bool allows(const std::string& url, bool mainFrame) {
        using platform::webview::Destination;
        const Destination destination = platform::webview::destinationOf(url, mainFrame);
        if (destination == Destination::refused) return false;
        // Subframe addresses are neither recorded in asked nor put to the callback.
        if (!mainFrame) return true;
        const WebViewProps& p = props();
        if (!p.settings.useNavigationCallback) return destination == Destination::view;
        // Recorded before the answer is known, so asked also holds cancelled addresses and those
        // the view never shows.
        asked.push_back(url);
        const bool allowed = !p.onNavigation || p.onNavigation(url) == NavigationAction::allow;
        tester->settle();
        // An approving callback is not enough: an address with another destination is still not
        // shown.
        return destination == Destination::view && allowed;
    }

    bool go(const std::string& url) {
        if (!allows(url, true)) return false;
        // A new address drops the forward entries: at index 0 of [a, b, c], going to d leaves [a,
        // d] and index 1.
        history.resize(static_cast<std::size_t>(index + 1));
        history.push_back(url);
        index = static_cast<int>(history.size()) - 1;
        loads.push_back(url);
        return true;
    }

    // Keeps the entries on both sides, so a step back can be undone. A step past either end, or
    // one refused, leaves the position alone.
    void move(int step) {
        const int target = index + step;
        if (target < 0 || target >= static_cast<int>(history.size())) return;
        if (!allows(history[static_cast<std::size_t>(target)], true)) return;
        index = target;
        loads.push_back(history[static_cast<std::size_t>(index)]);
    }

    std::string current() const {
        return index < 0 ? std::string() : history[static_cast<std::size_t>(index)];
    }
};

namespace {

class Controller final : public WebViewController {
  public:
    Controller(std::function<void(int)> move, std::function<void()> reload, std::function<std::string()> url)
        : move_(std::move(move)), reload_(std::move(reload)), url_(std::move(url)) {}
    void goBack() override { move_(-1); }
    void goForward() override { move_(1); }
    void reload() override { reload_(); }
    std::string url() const override { return url_(); }

  private:
    std::function<void(int)> move_;
    std::function<void()> reload_;
    std::function<std::string()> url_;
};

}  // namespace

FakeWebView::FakeWebView(Tester& tester, Finder finder) : state_(std::make_shared<State>()) {
    state_->tester = &tester;
    state_->finder = std::move(finder);
}

FakeWebView::~FakeWebView() = default;

void FakeWebView::create() {
    if (state_->created) throw std::logic_error("the web view was already created");
    state_->created = true;
    const WebViewProps& p = state_->props();
    // Copied because go() may settle the tester, and a rebuild could replace the element p refers
    // to.
    const std::string initial = p.initialUrl;
    if (!initial.empty()) state_->go(initial);
    // The controller outlives nothing: once this fake is gone, its calls do nothing.
    std::weak_ptr<State> weak = state_;
    auto controller = std::make_shared<Controller>(
        [weak](int step) {
            if (auto s = weak.lock()) s->move(step);
        },
        [weak] {
            // A reload is asked about again like any navigation, but adds only to loads, not to
            // history.
            auto s = weak.lock();
            if (!s || s->index < 0) return;
            if (s->allows(s->current(), true)) s->loads.push_back(s->current());
        },
        [weak] {
            auto s = weak.lock();
            return s ? s->current() : std::string();
        });
    // Runs even when the initial address was empty or refused; the props are fetched afresh after
    // that first load.
    if (auto onCreated = state_->props().onCreated) onCreated(controller);
    state_->tester->settle();
}

bool FakeWebView::navigate(const std::string& url, bool mainFrame) {
    if (!state_->created) throw std::logic_error("navigation in a web view that was not created");
    if (!mainFrame) return state_->allows(url, false);
    return state_->go(url);
}

void FakeWebView::consoleMessage(const std::string& message) {
    if (auto onConsole = state_->props().onConsoleMessage) onConsole(message);
    state_->tester->settle();
}

std::string FakeWebView::url() const {
    return state_->current();
}

const std::vector<std::string>& FakeWebView::loads() const {
    return state_->loads;
}

const std::vector<std::string>& FakeWebView::asked() const {
    return state_->asked;
}

const WebViewProps& FakeWebView::props() const {
    return state_->props();
}

}  // namespace ui::test
