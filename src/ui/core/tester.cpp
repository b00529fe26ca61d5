/*
 * Runs pages without a window and lets tests act on them. The top page is built into an element
 * tree, snapshot() flattens that tree and the open dialogs into a list with parent indices, and
 * finders search the list. An action finds its node, calls the callback stored there and then
 * settle(), which runs the event loop and rebuilds a changed page. The fake navigator, dialogs,
 * overlay and toasts record what was asked of them and hold the results that coroutines wait for.
 * Nodes and shots handed out belong to the cached snapshot, so they must not be used after it is
 * rebuilt.
 */
#include "ui/core/tester.h"

#include "ui/core/buttons.h"
#include "ui/core/content.h"
#include "ui/core/headless_pdf_viewers.h"
#include "ui/core/inputs.h"
#include "ui/core/layout.h"
#include "ui/core/lists.h"
#include "ui/core/pages.h"
#include "ui/core/refresh_list.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace ui::test {

// ---- finders ----

Finder byText(std::string text) {
    // The whole text must be equal, and the label of a check box counts as text too. The lambda
    // captures its own copy because the finder outlives this call.
    return {"text \"" + text + "\"", [text](const Node& n) {
                return (n.kind == kinds::text || n.kind == kinds::checkbox) && n.text == text;
            }};
}

Finder byTextContaining(std::string part) {
    return {"text containing \"" + part + "\"", [part](const Node& n) {
                // Looks at text nodes alone, not check boxes. An empty part is found at position 0
                // of any string, so it matches every text node.
                return n.kind == kinds::text && n.text.find(part) != std::string::npos;
            }};
}

Finder byKey(std::string key) {
    return {"key \"" + key + "\"", [key](const Node& n) { return n.key == key; }};
}

Finder byKind(std::string kind) {
    return {"kind " + kind, [kind](const Node& n) { return n.kind == kind; }};
}

Finder byIcon(std::string name) {
    // An icon button carries its icon name in its own props, so both kinds of node have to be
    // looked at.
    return {"icon " + name, [name](const Node& n) {
                if (auto* p = n.propsIf<IconProps>()) return p->name == name;
                if (auto* p = n.propsIf<IconButtonProps>()) return p->icon == name;
                return false;
            }};
}

Finder byHint(std::string hint) {
    return {"field \"" + hint + "\"", [hint](const Node& n) {
                // A date field is decided by its hint alone; a text field matches by either its
                // hint or its label.
                if (auto* d = n.propsIf<DateFieldProps>()) return d->hint == hint;
                auto* p = n.propsIf<TextFieldProps>();
                return p && (p->hint == hint || p->label == hint);
            }};
}

// Any depth between the two is allowed. With inside(byKey("row"), inside(byKey("list"),
// byText("A"))), the inner finder already requires "list", so the ancestor becomes "row" inside
// "list" and the result is an "A" below a "row" that is itself below a "list".
Finder inside(Finder ancestor, Finder finder) {
    Finder f{finder.description + " inside " + ancestor.description, finder.match, finder.within};
    if (f.within) {
        // Nested: the ancestor must itself lie inside the earlier one.
        ancestor = inside(*f.within, std::move(ancestor));
    }
    f.within = std::make_shared<const Finder>(std::move(ancestor));
    return f;
}

// ---- navigator ----

void FakeNavigator::attach(Entry& entry) {
    // Entries may have no page, when the route generator gave none; they stay on the stack but
    // there is nothing to attach.
    if (!entry.page || !context_) return;
    // The page may keep the call-back longer than the entry lives. Through the weak pointer a late
    // change report then does nothing instead of writing to a flag that is gone.
    std::weak_ptr<bool> dirty = entry.dirty;
    entry.page->attach(*context_, [dirty] {
        if (auto d = dirty.lock()) *d = true;
    });
}

std::unique_ptr<FakeNavigator::Entry> FakeNavigator::makeEntry(std::string route, Args args,
                                                               std::unique_ptr<Page> page,
                                                               std::shared_ptr<PendingValue> result) {
    auto entry = std::make_unique<Entry>();
    entry->route = std::move(route);
    entry->args = std::move(args);
    entry->page = std::move(page);
    entry->result = std::move(result);
    return entry;
}

void FakeNavigator::add(std::string route, Args args, std::unique_ptr<Page> page,
                        std::shared_ptr<PendingValue> result) {
    // The entry is stored before it is attached, so a page that looks at the navigator while
    // attaching already finds itself on the stack.
    entries_.push_back(makeEntry(std::move(route), std::move(args), std::move(page), std::move(result)));
    attach(*entries_.back());
}

// Swaps a page in place, wherever it is in the stack, and does nothing when the page is not there.
// The new entry takes over the old result, so whoever opened the old page now waits for the new
// one.
void FakeNavigator::replace(const Page& which, std::string route, Args args) {
    if (closing_) return;
    const auto at = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const std::unique_ptr<Entry>& e) { return e->page.get() == &which; });
    if (at == entries_.end()) return;
    // Recorded by copy, since route and args are moved into the new entry further down. The flag
    // true marks a replacement, false a plain push.
    pushes_.push_back({route, args, true});
    std::unique_ptr<Entry> old = std::move(*at);
    // The page cannot be null here, because the entry was found by its page's address.
    old->page->dispose();
    std::unique_ptr<Page> page = routes_ ? routes_(route, args) : nullptr;
    *at = makeEntry(std::move(route), std::move(args), std::move(page), old->result);
    attach(**at);
}

// The returned task finishes when the new page is popped with a value, or when the result is
// abandoned.
QCoro::Task<Value> FakeNavigator::pushNamed(std::string route, Args args) {
    pushes_.push_back({route, args, false});
    auto result = PendingValue::create();
    // A page may still push while the tester is being destroyed. Its result is abandoned at once,
    // so the coroutine that awaits it is not left hanging.
    if (closing_) {
        result->abandon();
        return awaitValue(result);
    }
    // An unknown route is no error here: the entry is added without a page, so stack() still lists
    // the route.
    std::unique_ptr<Page> page = routes_ ? routes_(route, args) : nullptr;
    add(std::move(route), std::move(args), std::move(page), result);
    return awaitValue(result);
}

void FakeNavigator::pushReplacementNamed(std::string route, Args args) {
    pushes_.push_back({route, args, true});
    if (closing_) return;
    // The opener of the replaced page keeps waiting on the same result. If "home" opened "a" and
    // "a" is replaced by "b", the value that "b" is popped with goes to "home". A new result is
    // made only when there was none to inherit.
    std::shared_ptr<PendingValue> result;
    if (!entries_.empty()) {
        std::unique_ptr<Entry> old = std::move(entries_.back());
        entries_.pop_back();
        result = old->result;
        if (old->page) old->page->dispose();
    }
    std::unique_ptr<Page> page = routes_ ? routes_(route, args) : nullptr;
    add(std::move(route), std::move(args), std::move(page), result ? result : PendingValue::create());
}

// The request is recorded even when nothing can be popped. Otherwise the entry leaves the stack
// before its page is disposed, so the page no longer sees itself there, and the opener's result is
// resolved after that.
void FakeNavigator::pop(Value result) {
    pops_.push_back(result);
    if (entries_.empty() || closing_) return;
    std::unique_ptr<Entry> top = std::move(entries_.back());
    entries_.pop_back();
    if (top->page) top->page->dispose();
    if (top->result) {
        top->result->resolve(std::move(result));
        // Resolving hands the value over, but the opener resumes later. Keeping the result here
        // lets the tester's destructor finish deliveries that are still under way.
        delivering_.add(top->result);
    }
    // The page that is now uppermost is told that it appears. Entries without a page are passed
    // over, as in Tester::tree().
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->page) {
            (*it)->page->appear();
            break;
        }
    }
}

std::optional<FakeNavigator::Push> FakeNavigator::lastPush() const {
    if (pushes_.empty()) return std::nullopt;
    return pushes_.back();
}

std::vector<std::string> FakeNavigator::stack() const {
    std::vector<std::string> names;
    for (auto& e : entries_) names.push_back(e->route);
    return names;
}

// Null for an empty stack and also when the top entry has no page; it does not look further down
// as Tester::tree() does.
Page* FakeNavigator::topPage() const {
    return entries_.empty() ? nullptr : entries_.back()->page.get();
}

// ---- dialogs ----

QCoro::Task<Value> FakeDialogs::show(DialogRequest request) {
    // Counts every request, including one that is refused because the tester is closing.
    ++shown_;
    auto result = PendingValue::create();
    if (closing_) {
        result->abandon();
        return awaitValue(result);
    }
    Open open{std::move(request), {}, result};
    std::weak_ptr<PendingValue> weak = result;
    if (open.request.builder) {
        // The content gets a call-back that closes exactly this dialog, even if others lie above
        // it. Once the dialog is closed, a second call finds either no result or no open dialog
        // with that result, and is ignored.
        open.content = open.request.builder([this, weak](Value v) {
            if (auto r = weak.lock()) close(r, std::move(v));
        });
    }
    open_.push_back(std::move(open));
    return awaitValue(result);
}

const FakeDialogs::Open& FakeDialogs::top() const {
    if (open_.empty()) throw std::logic_error("no dialog is open");
    return open_.back();
}

// A dialog is identified by its result object, not by its position, so it can be closed from the
// middle of the list.
void FakeDialogs::close(const std::shared_ptr<PendingValue>& which, Value result) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->result == which) {
            // answer() passes a reference to the pointer stored in the entry itself. The copy
            // keeps the result alive through the erase, after which the parameter must not be read
            // any more.
            auto pending = it->result;
            open_.erase(it);
            results_.push_back(result);
            pending->resolve(std::move(result));
            delivering_.add(pending);
            return;
        }
    }
}

// Closes the uppermost dialog; top() throws when none is open.
void FakeDialogs::answer(Value result) {
    close(top().result, std::move(result));
}

void FakeDialogs::tapOutside() {
    // The opener gets an empty value. A dialog whose barrier is not dismissible stays open.
    if (!open_.empty() && open_.back().request.barrierDismissible) answer({});
}

// ---- overlay and toasts ----

Overlay::Loading FakeOverlay::showLoading(std::string text) {
    // A loading indicator takes the place of a message on screen, whose call-back is dropped
    // without being called.
    message_.reset();
    pendingShown_ = nullptr;
    events_.push_back({Kind::loading, text});
    return loadings_.add(std::move(text));
}

void FakeOverlay::dismiss(Loading loading) {
    // A dismissal is recorded only if the indicator was still there, so dismissing it twice leaves
    // one event.
    if (loadings_.remove(loading)) events_.push_back({Kind::dismissed, {}});
}

// A new message replaces the current one, whose call-back is dropped uncalled. Loading indicators
// are left alone and show again once the message is gone.
Overlay::Showing FakeOverlay::showMessage(Message kind, std::string text, MessageLook look,
                                          std::function<void()> shown) {
    const Kind recorded = kind == Message::info ? Kind::info : kind == Message::success ? Kind::success : Kind::error;
    events_.push_back({recorded, text, look});
    message_ = Event{recorded, std::move(text), look};
    pendingShown_ = std::move(shown);
    shownMessage_ = ++lastMessage_;
    return shownMessage_;
}

void FakeOverlay::endMessage(Showing message) {
    // Only the message now on screen can be ended: if message 1 was replaced by message 2, ending
    // 1 leaves 2 standing. Unlike completeMessage(), this drops the call-back without calling it.
    if (!message_ || message == 0 || message != shownMessage_) return;
    message_.reset();
    pendingShown_ = nullptr;
}

std::optional<FakeOverlay::Event> FakeOverlay::current() const {
    // A message hides any loading indicator; among several indicators the newest one shows.
    if (message_) return message_;
    if (const std::string* busy = loadings_.newest()) return Event{Kind::loading, *busy};
    return std::nullopt;
}

void FakeOverlay::completeMessage() {
    if (!message_) return;
    message_.reset();
    // The call-back is taken out and the member cleared before the call, because it may show
    // another message. Clearing afterwards would throw away that message's own call-back.
    if (auto shown = std::move(pendingShown_)) {
        pendingShown_ = nullptr;
        shown();
    }
}

std::vector<std::string> FakeOverlay::texts(Kind kind) const {
    std::vector<std::string> out;
    for (auto& e : events_) {
        if (e.kind == kind) out.push_back(e.text);
    }
    return out;
}

void FakeToasts::show(Toast toast) {
    // Only the toast on screen holds its call-back.
    Toast record = toast;
    // shown_ is the lasting history and visible_ what is on screen now; expire() empties only the
    // latter.
    record.gone = nullptr;
    shown_.push_back(std::move(record));
    visible_.push_back(std::move(toast));
}

void FakeToasts::cancelAll() {
    ++cancels_;
    expire();
}

void FakeToasts::expire() {
    // The list is swapped for an empty one first, so a toast shown from a call-back lands in the
    // new list and is not expired in the same pass.
    for (Toast& toast : std::exchange(visible_, {})) {
        if (toast.gone) toast.gone();
    }
}

// ---- tester ----

namespace {
// Wraps a fixed element as a page, so that show() can use the same path as real pages. It ignores
// the change call-back because it never has a change to report.
class ElementPage : public Page {
  public:
    explicit ElementPage(Element e) : element_(std::move(e)) {}
    Element build() override { return element_; }
    void attach(Context&, std::function<void()>) override {}

  private:
    Element element_;
};

// Kinds that take a tap for themselves even without a handler; tap() stops climbing at them.
bool isControl(const std::string& kind) {
    return kind == kinds::textButton || kind == kinds::raisedButton || kind == kinds::iconButton ||
           kind == kinds::fab || kind == kinds::checkbox;
}
}  // namespace

Tester::Tester() : pdfViewers_(std::make_unique<HeadlessPdfViewers>()) {
    // Must be set before the first page is added, since attach() does nothing without a context.
    navigator_.context_ = this;
}

// As the window's root does: every page is disposed first, then the openers still waiting for a
// page or a dialog resume (with an empty result, or with the one already handed over but not yet
// delivered), so no coroutine is left suspended.
Tester::~Tester() {
    // Both flags are set first, so that pushes and dialogs started by the pages during disposal
    // are abandoned at once and not added to lists that are being emptied.
    navigator_.closing_ = true;
    dialogs_.closing_ = true;
    // Moved to a local, so the navigator already looks empty to the pages, while the page objects
    // themselves live on until the resumed coroutines have run. They are then destroyed from the
    // top down.
    std::vector<std::unique_ptr<FakeNavigator::Entry>> entries = std::move(navigator_.entries_);
    navigator_.entries_.clear();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if ((*it)->page) (*it)->page->dispose();
    }
    std::vector<FakeDialogs::Open> dialogs = std::move(dialogs_.open_);
    dialogs_.open_.clear();
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) it->result->abandon();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if ((*it)->result) (*it)->result->abandon();
    }
    dialogs_.delivering_.finishAll();
    navigator_.delivering_.finishAll();
    while (!entries.empty()) entries.pop_back();
}

void Tester::open(std::unique_ptr<Page> page) {
    // Nobody waits for this result; it is there so that the entry can be popped or replaced like
    // any other.
    navigator_.add({}, {}, std::move(page), PendingValue::create());
    settle();
}

void Tester::openRoute(RouteGenerator routes, std::string route, Args args) {
    // The generator stays in place for later pushes by the pages. Unlike pushNamed(), opening an
    // unknown route here throws.
    navigator_.setRoutes(routes);
    std::unique_ptr<Page> page = routes(route, args);
    if (!page) throw std::logic_error("no page is registered under \"" + route + "\"");
    navigator_.add(std::move(route), std::move(args), std::move(page), PendingValue::create());
    settle();
}

void Tester::show(Element element) {
    open(std::make_unique<ElementPage>(std::move(element)));
}

Element Tester::build(FakeNavigator::Entry& entry) {
    // The stored tree is reused until the page reports a change. The flag is cleared before
    // build(), so a change reported during the build is kept and leads to another one next time.
    if (*entry.dirty) {
        *entry.dirty = false;
        entry.tree = entry.page->build();
        pdfViewers_->sync(&entry, entry.dirty, entry.tree);
        ++builds_;
        // The shots were taken from the old tree, so the next snapshot() has to walk again.
        shotsValid_ = false;
    }
    return entry.tree;
}

void Tester::resizeWindow(double width, double height) {
    windowMetrics_.width = width;
    windowMetrics_.height = height;
    // Any page may lay itself out by the window size, so covered ones are marked too; they are
    // rebuilt when they next come to the top. The visible page changes with the next tree() call.
    for (auto& entry : navigator_.entries_) *entry->dirty = true;
}

Element Tester::tree() {
    // Builds just the uppermost entry that has a page; the ones below keep their old trees.
    for (auto it = navigator_.entries_.rbegin(); it != navigator_.entries_.rend(); ++it) {
        if ((*it)->page) return build(**it);
    }
    return {};
}

const std::vector<Tester::Shot>& Tester::snapshot() {
    // Has to come before the validity check, because rebuilding a changed page is what makes the
    // shots invalid.
    Element root = tree();
    if (shotsValid_) return shots_;
    shots_.clear();
    std::function<void(const Element&, int)> walk = [&](const Element& e, int parent) {
        if (e.isEmpty()) return;
        const Node& n = *e.node();
        // The index is taken before the shot is added, so it is the shot's own position and serves
        // as parent for its children. Parents therefore come before their children, and a subtree
        // is one unbroken run of shots.
        int self = static_cast<int>(shots_.size());
        shots_.push_back({e, parent});
        // Gives the form's controller the content of the current tree, which replaces the one from
        // the previous walk.
        if (auto* form = n.propsIf<FormProps>(); form && form->controller)
            form->controller->setContent(e.shared());
        if (n.kind == kinds::listView) {
            const auto& p = n.get<ListViewProps>();
            // Builds all rows at once, so finders also reach those a real window would have
            // scrolled out of view.
            for (int i = 0; i < p.count; ++i) walk(p.builder(i), self);
            return;
        }
        if (n.kind == kinds::refreshList) {
            // The indicators as they show now, around the rows.
            const auto& p = n.get<RefreshListProps>();
            walk(RefreshIndicator(p, true, p.controller->headerPhase()), self);
            for (int i = 0; i < p.count; ++i) walk(p.builder(i), self);
            walk(RefreshIndicator(p, false, p.controller->footerPhase()), self);
            return;
        }
        if (n.kind == kinds::pageView) {
            const auto& p = n.get<PageViewProps>();
            // The controller keeps this call-back, so the call-back holds it weakly; a strong
            // pointer would make the two keep each other alive. A move from page 0 to 2 marks 2 as
            // shown and reports 2, while a move to the page already shown is ignored.
            if (p.controller) {
                // As the renderer does: a page the controller moves to is shown and reported.
                p.controller->bind([this, controller = std::weak_ptr<PageController>(p.controller),
                                    changed = n.changed](int page, int) {
                    auto c = controller.lock();
                    if (!c || page == c->page()) return;
                    c->pageShown(page);
                    shotsValid_ = false;
                    if (changed) changed(Value(static_cast<std::int64_t>(page)));
                });
            }
            // Only the current page's child is walked, so finders do not see the others. Without a
            // controller that is page 0, and an index out of range shows nothing.
            int page = p.controller ? p.controller->page() : 0;
            if (page >= 0 && page < static_cast<int>(n.children.size())) walk(n.children[page], self);
            return;
        }
        for (const Element& c : n.children) walk(c, self);
    };
    walk(root, -1);
    // Each dialog is a root of its own after the page, so an inside() finder never reaches from a
    // dialog into the page beneath.
    for (auto& d : dialogs_.open_) walk(d.content, -1);
    shotsValid_ = true;
    return shots_;
}

bool Tester::matches(const Finder& finder, int shot) {
    const auto& shots = snapshot();
    if (!finder.match(*shots[shot].element.node())) return false;
    if (!finder.within) return true;
    // Climbs to the root and tries the ancestor condition on each shot on the way. That condition
    // may have its own ancestor, which is then looked for above the shot that matched.
    for (int p = shots[shot].parent; p != -1; p = shots[p].parent) {
        if (matches(*finder.within, p)) return true;
    }
    return false;
}

// Matches come in depth-first order, the page's before those of the dialogs; no match gives an
// empty list, not an error.
std::vector<const Node*> Tester::findAll(const Finder& finder) {
    std::vector<const Node*> out;
    const auto& shots = snapshot();
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
        if (matches(finder, i)) out.push_back(shots[i].element.node());
    }
    return out;
}

// Insists on exactly one match, so that an action never lands on an arbitrary one of several. The
// error text includes a dump of the screen.
const Tester::Shot& Tester::findShot(const Finder& finder) {
    const auto& shots = snapshot();
    const Shot* found = nullptr;
    int matches = 0;
    for (int i = 0; i < static_cast<int>(shots.size()); ++i) {
        if (this->matches(finder, i)) {
            if (!found) found = &shots[i];
            ++matches;
        }
    }
    if (matches != 1) {
        throw std::runtime_error((matches ? "several elements match " : "no element matches ") +
                                 finder.description + "\nscreen:\n" + dump());
    }
    return *found;
}

const Node& Tester::find(const Finder& finder) {
    return *findShot(finder).element.node();
}

std::vector<std::string> Tester::textsIn(const Finder& finder) {
    const auto& shots = snapshot();
    // The shot found is an element of the same vector, so subtracting the start of the vector
    // gives its index.
    int root = static_cast<int>(&findShot(finder) - shots.data());
    std::vector<std::string> texts;
    // With parents -1, 0, 1, 0 and root 1, shots 1 and 2 climb to the root and are searched; shot
    // 3 climbs past it to -1, which ends the loop.
    for (int i = root; i < static_cast<int>(shots.size()); ++i) {
        // Is shot i inside the root?
        int p = i;
        while (p != -1 && p != root) p = shots[p].parent;
        if (p != root) {
            if (i > root) break;  // past the root's subtree (depth-first order)
            continue;
        }
        const Node& n = *shots[i].element.node();
        if (n.kind == kinds::text) texts.push_back(n.text);
    }
    return texts;
}

std::string Tester::dump() {
    std::ostringstream out;
    const auto& shots = snapshot();
    for (auto& s : shots) {
        int depth = 0;
        // Depth is the number of parents, indented by two spaces each: a shot with two parents
        // starts after four spaces.
        for (int p = s.parent; p != -1; p = shots[p].parent) ++depth;
        const Node& n = *s.element.node();
        out << std::string(depth * 2, ' ') << n.kind;
        if (!n.key.empty()) out << " [" << n.key << "]";
        if (!n.text.empty()) out << " \"" << n.text << "\"";
        if (auto* f = n.propsIf<TextFieldProps>()) out << " hint=\"" << f->hint << "\"";
        if (auto* i = n.propsIf<IconProps>()) out << " " << i->name;
        if (auto* i = n.propsIf<IconButtonProps>()) out << " " << i->icon;
        out << "\n";
    }
    return out.str();
}

// Returns true when a handler ran, and false when a message or a disabled control took the tap.
// The target is looked up first, so a missing element throws even while a message is on screen.
bool Tester::tap(const Finder& finder) {
    const auto& shots = snapshot();
    const Shot* s = &findShot(finder);
    if (messageTakesClick()) return false;
    // A tap travels up to the nearest ancestor with a handler, so tapping the text in a button
    // presses the button.
    while (true) {
        const Node& n = *s->element.node();
        if (n.tapped) {
            // Copied, because the handler may change the screen and free the node that holds it.
            Callback f = n.tapped;
            f();
            settle();
            return true;
        }
        if (isControl(n.kind)) return false;  // a disabled control swallows the tap
        if (s->parent < 0) break;
        s = &shots[s->parent];
    }
    throw std::runtime_error("nothing reacts to a tap on " + finder.description);
}

void Tester::longPress(const Finder& finder) {
    const auto& shots = snapshot();
    const Shot* s = &findShot(finder);
    // Climbs as tap() does, but neither a message nor a disabled control stops it.
    while (s) {
        if (auto f = s->element.node()->longPressed) {
            f();
            settle();
            return;
        }
        s = s->parent < 0 ? nullptr : &shots[s->parent];
    }
    throw std::runtime_error("nothing reacts to a long press on " + finder.description);
}

void Tester::enterText(const Finder& field, std::string text) {
    const Node& n = find(field);
    const auto* p = n.propsIf<TextFieldProps>();
    if (!p) throw std::runtime_error(field.description + " is not a text field");
    if (!p->enabled) throw std::runtime_error(field.description + " is disabled");
    // Focus comes first, then the controller's text, then the change call-back, so a handler that
    // reads the controller already finds the new text.
    if (p->focusNode) p->focusNode->requestFocus();
    if (p->controller) p->controller->setText(text);
    if (n.changed) {
        auto f = n.changed;
        f(Value(text));
    }
    settle();
}

void Tester::submit(const Finder& field) {
    const Node& n = find(field);
    const auto* p = n.propsIf<TextFieldProps>();
    if (!p) throw std::runtime_error(field.description + " is not a text field");
    if (n.submitted) {
        auto f = n.submitted;
        // Submits what the controller holds; a field without a controller submits an empty string.
        f(Value(p->controller ? p->controller->text() : std::string()));
    }
    settle();
}

// On true the screen has been settled, so the caller must return without using earlier nodes or
// shots. On false nothing has run and they are still good.
bool Tester::messageTakesClick() {
    const auto shown = overlay_.current();
    if (!shown || shown->kind == FakeOverlay::Kind::loading) return false;
    // A message on screen takes the click: it closes, and the element beneath gets nothing.
    overlay_.completeMessage();
    settle();
    return true;
}

// Finds the entry by label in whichever choosing element this is; the first of equal labels wins.
// An unknown label throws even while a message is on screen, because the message is checked only
// afterwards.
bool Tester::choose(const Finder& finder, const std::string& label) {
    const Node& n = find(finder);
    Value value;
    bool found = false;
    auto pick = [&](const std::vector<Choice>& choices) {
        for (auto& c : choices) {
            if (c.label == label) {
                value = c.value;
                found = true;
                return;
            }
        }
    };
    // Tabs and navigation items have no value of their own, so they report their position: "B" in
    // "A", "B", "C" gives 1.
    auto pickIndex = [&](const std::vector<std::string>& labels) {
        for (size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] == label) {
                value = Value(static_cast<std::int64_t>(i));
                found = true;
                return;
            }
        }
    };
    auto navLabels = [](const std::vector<NavItem>& items) {
        std::vector<std::string> labels;
        for (auto& i : items) labels.push_back(i.label);
        return labels;
    };
    if (auto* p = n.propsIf<PopupMenuProps>())
        pick(p->entries);
    else if (auto* p = n.propsIf<DropdownProps>())
        pick(p->items);
    else if (auto* p = n.propsIf<RadioGroupProps>())
        pick(p->options);
    else if (auto* p = n.propsIf<NavigationViewProps>())
        pickIndex(navLabels(p->items));
    else if (auto* p = n.propsIf<BottomTabBarProps>())
        pickIndex(navLabels(p->items));
    else if (auto* p = n.propsIf<ToggleTabsProps>())
        pickIndex(p->labels);
    else
        throw std::runtime_error(finder.description + " offers no entries to choose from");
    if (!found) throw std::runtime_error(finder.description + " has no entry \"" + label + "\"");
    if (messageTakesClick()) return false;
    if (n.changed) {
        auto f = n.changed;
        f(value);
    }
    settle();
    return true;
}

void Tester::setChecked(const Finder& finder, bool value) {
    const Node& n = find(finder);
    const auto* p = n.propsIf<CheckboxProps>();
    if (!p) throw std::runtime_error(finder.description + " is not a check box");
    // Nothing happens if the box already has this value or has no handler, so the handler is
    // called only for a real change.
    if (p->value == value || !n.changed) return;
    auto f = n.changed;
    f(Value(value));
    settle();
}

void Tester::pickDate(const Finder& field, const std::string& day) {
    const Node& n = find(field);
    if (!n.propsIf<DateFieldProps>()) throw std::runtime_error(field.description + " is not a date field");
    if (!n.changed) throw std::runtime_error(field.description + " takes no date");
    auto f = n.changed;
    // The day is handed on as the string given, without a check of its format.
    f(Value(day));
    settle();
}

void Tester::showPage(const Finder& pageView, int page) {
    const Node& n = find(pageView);
    const auto* p = n.propsIf<PageViewProps>();
    if (!p) throw std::runtime_error(pageView.description + " is not a page view");
    // The controller learns of the page before the handler runs, as after a swipe, so both agree
    // on the current page.
    if (p->controller) p->controller->pageShown(page);
    if (n.changed) {
        auto f = n.changed;
        f(Value(static_cast<std::int64_t>(page)));
    }
    shotsValid_ = false;
    settle();
}

bool Tester::pull(const Finder& list, bool down) {
    const Node& n = find(list);
    const auto* p = n.propsIf<RefreshListProps>();
    if (!p) throw std::runtime_error(list.description + " is not a refresh list");
    // The props' callbacks and controller, not the node: the handler may rebuild the screen.
    const RefreshListProps props = *p;
    // The controller decides whether the gesture counts. If it refuses, the handler is not called
    // and the result is false. Pulling down refreshes, the other direction loads more.
    const bool started = down ? props.controller->startRefresh() : props.controller->startLoad();
    if (started) {
        if (Callback f = down ? props.onRefresh : props.onLoad) f();
    }
    settle();
    return started;
}

void Tester::back() {
    // The uppermost layer gets the request alone: an open dialog uses it up even when it may not
    // be dismissed, then a PDF viewer, and only then the page.
    if (dialogs_.isOpen()) {
        dialogs_.tapOutside();
    } else if (!navigator_.entries_.empty() && pdfViewers_->takeBackRequest(navigator_.entries_.back().get())) {
        // A PDF viewer closed its bookmark panel.
    } else {
        Page* page = navigator_.topPage();
        // With any answer other than leave or pass the page has dealt with the request itself, and
        // nothing more happens. Leaving is only counted.
        const Back answer = page ? page->handleBack() : Back::pass;
        if (answer == Back::leave)
            ++left_;
        else if (answer == Back::pass && navigator_.canPop())
            navigator_.pop();
    }
    settle();
}

void Tester::settle() {
    // Closing a message may queue work or show the next message, so each closing is followed by
    // another round. The limit ends the loop when messages keep following one another.
    for (int round = 0; round < 100; ++round) {
        // Resumed coroutines may queue more work; a few passes let chains of them run out.
        for (int pass = 0; pass < 4 && QCoreApplication::instance(); ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        bool more = false;
        // With autoComplete off, a message stays until a click or completeMessage() closes it.
        // Loading indicators are never closed here.
        if (overlay_.autoComplete && overlay_.current() &&
            overlay_.current()->kind != FakeOverlay::Kind::loading) {
            overlay_.completeMessage();
            more = true;
        }
        if (!more) break;
    }
    // Dropped even if no page is dirty, because dialogs and controllers can change what is on
    // screen without a page being rebuilt.
    shotsValid_ = false;
    tree();  // pages that changed are rebuilt now, as a frame would
}

}  // namespace ui::test
