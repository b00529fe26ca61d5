/*
 * Keeps a stack of pages and a stack of modal dialogs in one widget, with an overlay layer and a
 * toast layer above them, and offers them to pages through small service classes. Opening a page
 * or dialog creates a pending value that the opener awaits; closing it resolves that value and
 * hands it to delivering_. After a change to either stack, showTop and layoutLayers restore
 * visibility, geometry, focus and stacking order. A page's change notice queues one rebuild, while
 * a covered page is just marked stale. Back keys and the mouse's back button arrive through an
 * application-wide event filter and go to requestBack.
 */
#include "ui/qt/root_view.h"

#include "ui/core/layout.h"
#include "ui/qt/element_view.h"
#include "ui/qt/layers.h"
#include "ui/qt/pictures.h"
#include "ui/qt/widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcUi)

namespace ui::qt {

// ---- one page of the navigator ----

class PageHost : public ElementView {
  public:
    PageHost(QWidget* parent, std::string route, std::unique_ptr<Page> page,
             std::shared_ptr<PendingValue> result)
        : ElementView(parent), route(std::move(route)), page(std::move(page)), result(std::move(result)) {
        setAutoFillBackground(true);
    }
    std::string route;
    std::unique_ptr<Page> page;
    // What the opener awaits. It belongs to the place in the stack rather than to the page: a
    // replacement page takes it over.
    std::shared_ptr<PendingValue> result;
    // Set once and never cleared; it stops new rebuild requests as well as one already queued.
    bool disposed = false;
    // True while a queued rebuild is outstanding, so three changes in one handler cost one build.
    bool scheduled = false;
    // Under another page nobody sees it: a change only marks it, and it is rebuilt when it is on
    // top again.
    bool covered = false;
    bool stale = false;
    // The focused widget at the time another page was put on top. A rebuild may destroy it, and
    // the QPointer then reads null.
    QPointer<QWidget> lastFocus;

    void schedule() {
        if (scheduled || disposed) return;
        if (covered) {
            stale = true;
            return;
        }
        scheduled = true;
        // Queued, so the handler that caused the change returns before its widgets are rebuilt.
        // With the host as context object, Qt drops the call if the host is deleted first.
        QMetaObject::invokeMethod(
            this, [this] { rebuildNow(); }, Qt::QueuedConnection);
    }
    void rebuildNow() {
        scheduled = false;
        if (disposed || !page) return;
        // Another page may have been put on top between the request and this call.
        if (covered) {
            stale = true;
            return;
        }
        stale = false;
        Element tree;
        // A page that throws a standard exception is shown empty and logged, instead of letting
        // the exception escape into the event loop.
        try {
            tree = page->build();
        } catch (const std::exception& e) {
            qCWarning(lcUi) << "a page failed to build:" << e.what();
            tree = Empty();
        }
        setElement(std::move(tree));
    }
    // Ends the page's work but keeps the object until the host is deleted, so a handler of the
    // page that led here can still return into it. Repeated calls do nothing.
    void dispose() {
        if (disposed) return;
        disposed = true;
        if (page) page->dispose();
    }
};

// ---- one modal dialog ----

class DialogLayer : public QWidget {
  public:
    DialogLayer(QWidget* parent, const Theme& theme, const QString& assets, DialogRequest request,
                std::shared_ptr<PendingValue> result)
        : QWidget(parent), request(std::move(request)), result(std::move(result)) {
        card = new BoxWidget(this);
        Decoration d;
        d.color = colors::white;
        d.radius = 6;
        card->setDecoration(d, {}, 3);
        card->box()->setContentsMargins(24, 20, 16, 8);
        view = new ElementView(card);
        view->setTheme(theme);
        // What fills its background inside the dialog (the content of a scroll view does) takes
        // the card's white, not the page's background.
        QPalette pal = view->palette();
        pal.setColor(QPalette::Window, toQColor(colors::white));
        view->setPalette(pal);
        view->setAssetDirectory(assets);
        view->setAutoFillBackground(false);
        card->setChild(view);
        setFocusPolicy(Qt::StrongFocus);
    }
    DialogRequest request;
    std::shared_ptr<PendingValue> result;
    BoxWidget* card;
    ElementView* view;
    // Set by DialogsImpl::show and cleared by closeAll, after which the dialog's buttons and
    // barrier no longer close it.
    std::function<void(Value)> closeWith;

    // Centres the card by hand, since no layout manages it. In a 1000 by 600 window a hint of 200
    // is widened to 280 and placed at x = 360, with a height of at most 510. In a window 300 wide
    // maxW is 252, and the lower bound drops to 252 as well, because std::clamp needs its lower
    // bound not to exceed the upper.
    void place() {
        QSize hint = card->sizeHint();
        int maxW = std::min(560, width() - 48);
        int w = std::clamp(hint.width(), std::min(280, maxW), maxW);
        // Wrapped text needs more height on a narrower card, so the height is asked for the width
        // just chosen.
        int h = card->hasHeightForWidth() ? card->heightForWidth(w) : hint.height();
        h = std::min(h, static_cast<int>(height() * 0.85));
        card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    }
    void resizeEvent(QResizeEvent*) override { place(); }
    bool event(QEvent* e) override {
        // Qt posts this when the card's size hint changes, for example after new content, and the
        // card has to be measured again.
        if (e->type() == QEvent::LayoutRequest) place();
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 128));
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A press on the barrier counts as closing without a value. The base class is not called,
        // so the event stays accepted and does not travel on to the parent.
        if (!card->geometry().contains(e->position().toPoint()) && request.barrierDismissible && closeWith) {
            // The copy keeps the callable alive should closeWith be cleared while it runs.
            auto f = closeWith;
            f(Value());
        }
    }
};

// ---- the services the root offers its pages ----

class RootView::NavigatorImpl : public Navigator {
  public:
    explicit NavigatorImpl(RootView& root) : root_(root) {}
    QCoro::Task<Value> pushNamed(std::string route, Args args) override {
        auto result = PendingValue::create();
        if (root_.closing_) {
            // The task is still returned, but its value is abandoned rather than resolved, as
            // closeAll does for openers already waiting.
            result->abandon();
            return awaitValue(result);
        }
        std::unique_ptr<Page> page = root_.routes_ ? root_.routes_(route, args) : nullptr;
        if (!page) {
            qCWarning(lcUi) << "no page is registered under" << QString::fromStdString(route);
            // An unknown route resolves at once with an empty value, so the opener goes on instead
            // of waiting for a page that never opens.
            result->resolve({});
        } else {
            root_.addPage(std::move(route), std::move(page), result);
        }
        return awaitValue(result);
    }
    // The new page is made before the old one goes, so an unknown route leaves the stack as it
    // was.
    void pushReplacementNamed(std::string route, Args args) override {
        if (root_.closing_) return;
        std::unique_ptr<Page> page = root_.routes_ ? root_.routes_(route, args) : nullptr;
        if (!page) {
            qCWarning(lcUi) << "no page is registered under" << QString::fromStdString(route);
            return;
        }
        std::shared_ptr<PendingValue> result;
        if (!root_.pages_.empty()) {
            // The opener keeps waiting across the replacement: if Home awaits A, A is replaced by
            // B and B pops with 5, Home receives 5. Hence removeTop is told not to resolve.
            result = root_.pages_.back()->result;
            root_.removeTop({}, false);
        }
        root_.addPage(std::move(route), std::move(page), result ? result : PendingValue::create());
    }
    // Finds the page by address, so a covered page can be replaced too; its position in the stack
    // stays the same. A page no longer in the stack is ignored.
    void replace(const Page& which, std::string route, Args args) override {
        if (root_.closing_) return;
        const auto& pages = root_.pages_;
        const auto at = std::find_if(pages.begin(), pages.end(),
                                     [&](PageHost* host) { return host->page.get() == &which; });
        if (at == pages.end()) return;
        std::unique_ptr<Page> page = root_.routes_ ? root_.routes_(route, args) : nullptr;
        if (!page) {
            qCWarning(lcUi) << "no page is registered under" << QString::fromStdString(route);
            return;
        }
        root_.replacePage(std::size_t(at - pages.begin()), std::move(route), std::move(page));
    }
    void pop(Value result) override {
        if (!root_.closing_) root_.removeTop(std::move(result), true);
    }
    bool canPop() const override { return root_.pages_.size() > 1; }

  private:
    RootView& root_;
};

class RootView::DialogsImpl : public Dialogs {
  public:
    explicit DialogsImpl(RootView& root) : root_(root) {}
    QCoro::Task<Value> show(DialogRequest request) override {
        auto result = PendingValue::create();
        if (root_.closing_) {
            result->abandon();
            return awaitValue(result);
        }
        // The request is copied into the layer, not moved, because its builder is still needed
        // below.
        auto* layer = new DialogLayer(&root_, root_.theme_, root_.assets_, request, result);
        root_.dialogs_.push_back(layer);
        QPointer<DialogLayer> guard(layer);
        RootView* root = &root_;
        // Works for a dialog at any depth. The layer leaves dialogs_ first, because showTop gives
        // the focus back to the page only when no dialog is left.
        layer->closeWith = [root, guard](Value v) {
            if (!guard) return;
            DialogLayer* l = guard.data();
            std::erase(root->dialogs_, l);
            l->hide();
            l->deleteLater();  // we may be inside one of its buttons' handlers
            l->result->resolve(std::move(v));
            root->delivering_.add(l->result);
            root->showTop();
        };
        // Looks closeWith up at the time of the call instead of copying it, so clearing it in
        // closeAll also disarms the content's buttons.
        auto close = [guard](Value v) {
            if (guard && guard->closeWith) guard->closeWith(std::move(v));
        };
        Element content = request.builder ? request.builder(close) : Element();
        layer->view->setElement(std::move(content));
        layer->setGeometry(root_.rect());
        layer->show();
        layer->raise();
        layer->place();
        // The raise above put the dialog over the overlay and the toasts; this brings those two
        // back on top.
        root_.layoutLayers();
        // Takes the keyboard away from the page underneath.
        layer->setFocus();
        return awaitValue(result);
    }

  private:
    RootView& root_;
};

class RootView::OverlayImpl : public Overlay {
  public:
    explicit OverlayImpl(OverlayLayer& layer) : layer_(layer) {}
    Loading showLoading(std::string text) override { return layer_.showLoading(QString::fromStdString(text)); }
    void dismiss(Loading loading) override { layer_.dismiss(loading); }
    Showing showMessage(Message kind, std::string text, MessageLook look, std::function<void()> shown) override {
        // Whatever is neither info nor success is shown as an error.
        const OverlayLayer::Kind shownAs = kind == Message::info      ? OverlayLayer::Kind::info
                                           : kind == Message::success ? OverlayLayer::Kind::success
                                                                      : OverlayLayer::Kind::error;
        return layer_.showMessage(shownAs, QString::fromStdString(text), look, std::move(shown));
    }
    void endMessage(Showing message) override { layer_.endMessage(message); }

  private:
    OverlayLayer& layer_;
};

class RootView::ToastsImpl : public Toasts {
  public:
    explicit ToastsImpl(ToastLayer& layer) : layer_(layer) {}
    void show(Toast toast) override { layer_.add(toast); }
    void cancelAll() override { layer_.cancelAll(); }

  private:
    ToastLayer& layer_;
};

// ---- the root ----

RootView::RootView(QWidget* parent, QString assetDirectory)
    : QWidget(parent),
      assets_(std::move(assetDirectory)),
      overlay_(new OverlayLayer(this)),
      toasts_(new ToastLayer(this)),
      navigatorImpl_(std::make_unique<NavigatorImpl>(*this)),
      dialogsImpl_(std::make_unique<DialogsImpl>(*this)),
      overlayImpl_(std::make_unique<OverlayImpl>(*overlay_)),
      toastsImpl_(std::make_unique<ToastsImpl>(*toasts_)) {
    setFont(defaultFont(font()));
    setAutoFillBackground(true);
    // Installed on the application, so back input is seen whichever widget has the focus;
    // ownsEvent then narrows it to this root's window.
    qApp->installEventFilter(this);
    toasts_->hide();
    // A program that quits closes its pages before anything else hears of it (the root view is made
    // before any page asks for anything): the network and the timers, which then end what waits for
    // them, find every effect's page closed, and the effects stop there.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { closeAll(true); });
}

RootView::~RootView() {
    qApp->removeEventFilter(this);
    // Done here and not left to QWidget's deletion of its children, because pages are disposed
    // while the root's services, which are members, still exist.
    closeAll(false);
}

// Every page is disposed before any opener resumes, so a resumed effect finds its own page closed
// too and stops instead of going on as after an ordinary pop. Nothing new opens meanwhile.
void RootView::closeAll(bool later) {
    // While this is set, the navigator's pushes, replacements and pops, and new dialogs, are
    // refused, so code that runs during the teardown cannot change the lists.
    closing_ = true;
    std::vector<std::shared_ptr<PendingValue>> waiting;
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it) {
        DialogLayer* layer = *it;
        layer->closeWith = nullptr;
        layer->hide();
        waiting.push_back(layer->result);
        // With `later` the widgets outlive the handler that may be running inside them; the
        // destructor deletes at once.
        if (later) {
            layer->deleteLater();
        } else {
            delete layer;
        }
    }
    dialogs_.clear();
    // The stack is copied, topmost first, and emptied before the first dispose, so code called
    // from there already finds no pages.
    std::vector<PageHost*> hosts(pages_.rbegin(), pages_.rend());
    pages_.clear();
    for (PageHost* host : hosts) {
        host->dispose();
        host->hide();
        if (host->result) waiting.push_back(host->result);
    }
    for (auto& pending : waiting) pending->abandon();
    // Values resolved by earlier pops and closed dialogs are held here; they are finished while
    // the hosts still exist.
    delivering_.finishAll();
    for (PageHost* host : hosts) {
        if (later) {
            host->deleteLater();  // runApp may come from one of its handlers
        } else {
            delete host;
        }
    }
    closing_ = false;
}

Toasts& RootView::toasts() {
    return *toastsImpl_;
}
Navigator& RootView::navigator() {
    return *navigatorImpl_;
}
Dialogs& RootView::dialogs() {
    return *dialogsImpl_;
}
Overlay& RootView::overlay() {
    return *overlayImpl_;
}
WindowMetrics RootView::windowMetrics() const {
    return {.width = double(width()), .height = double(height()), .devicePixelRatio = devicePixelRatioF()};
}

void RootView::setSystemBarColors(std::uint32_t statusBar, std::uint32_t navigationBar) {
    // A desktop window has no system bars; the colours are kept for whoever draws a title bar.
    statusBar_ = statusBar;
    navigationBar_ = navigationBar;
}

// The results are dropped on purpose: the calls matter for what they load, which the first screen
// then need not wait for.
void RootView::prepareFirstScreen() {
    // The font database and the page font's regular face, opened by the first text any screen
    // measures; and the picture decoders, loaded by the first picture it reads.
    QFontMetrics(font()).height();
    QImageReader::supportedImageFormats();
}

void RootView::runApp(Application app) {
    // Must come before the new theme and routes are stored, so the old application's pages close
    // under their own.
    closeAll(true);
    theme_ = app.theme;
    routes_ = std::move(app.routes);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(theme_.background));
    setPalette(pal);
    // The application's title names a window of its own; a host's frame keeps the host's title.
    if (!app.title.empty() && isWindow()) setWindowTitle(QString::fromStdString(app.title));
    if (app.home) {
        // Nobody awaits the home page's value, but its host gets one like the others. The theme is
        // already set, as makeHost copies it.
        if (auto page = app.home()) addPage("/", std::move(page), PendingValue::create());
    }
}

PageHost* RootView::addPage(std::string route, std::unique_ptr<Page> page,
                            std::shared_ptr<PendingValue> result) {
    if (!pages_.empty()) {
        PageHost* below = pages_.back();
        // Read before the new page exists and can take the focus. Focus outside the page below,
        // such as in a dialog, is not remembered.
        below->lastFocus = QApplication::focusWidget();
        if (below->lastFocus && !below->isAncestorOf(below->lastFocus)) below->lastFocus = nullptr;
    }
    PageHost* host = makeHost(std::move(route), std::move(page), std::move(result));
    pages_.push_back(host);
    attachPage(host);
    return host;
}

PageHost* RootView::makeHost(std::string route, std::unique_ptr<Page> page,
                             std::shared_ptr<PendingValue> result) {
    auto* host = new PageHost(this, std::move(route), std::move(page), std::move(result));
    host->setTheme(theme_);
    host->setAssetDirectory(assets_);
    host->canGoBackHandler = [this] { return pages_.size() > 1; };
    host->goBackHandler = [this] { requestBack(); };
    return host;
}

// The host must already be in pages_, because showTop works out from the position whether it is
// covered. A new host starts uncovered, so even one that replaces a covered page is built once
// here.
void RootView::attachPage(PageHost* host) {
    QPointer<PageHost> guard(host);
    host->page->attach(*this, [guard] {
        if (guard) guard->schedule();
    });
    host->rebuildNow();
    showTop();
}

// The old page is disposed before the new one attaches. Its pending value moves to the new host
// unresolved, so the opener notices nothing.
void RootView::replacePage(std::size_t index, std::string route, std::unique_ptr<Page> page) {
    PageHost* old = pages_[index];
    old->dispose();
    old->hide();
    old->deleteLater();  // the replacement may come from one of its own handlers
    PageHost* host = makeHost(std::move(route), std::move(page), old->result);
    pages_[index] = host;
    attachPage(host);
}

// With `resolve` false the page is leaving for a replacement: its opener is not answered and the
// page below is not told that it appears.
void RootView::removeTop(Value result, bool resolve) {
    if (pages_.empty()) return;
    PageHost* host = pages_.back();
    pages_.pop_back();
    host->dispose();
    host->hide();
    host->deleteLater();  // the pop may come from one of its own handlers
    if (resolve && host->result) {
        host->result->resolve(std::move(result));
        // The resolved value is kept here because the host that held it is about to be deleted.
        delivering_.add(host->result);
    }
    if (resolve && !pages_.empty()) {
        PageHost* top = pages_.back();
        if (top->page) top->page->appear();
    }
    showTop();
}

void RootView::showTop() {
    for (size_t i = 0; i < pages_.size(); ++i) {
        bool top = i + 1 == pages_.size();
        // Has to be updated before the stale check, since rebuildNow refuses to build a covered
        // page.
        pages_[i]->covered = !top;
        if (top && pages_[i]->stale) pages_[i]->rebuildNow();
        pages_[i]->setVisible(top);
        if (top) {
            pages_[i]->setGeometry(rect());
            // Puts the page beneath its siblings, so dialogs, overlay and toasts stay above it.
            pages_[i]->lower();
            if (pages_[i]->lastFocus && dialogs_.empty()) pages_[i]->lastFocus->setFocus();
        }
    }
    layoutLayers();
}

// Each raise goes above the previous one, so the order of calls is the stacking order: dialogs
// from oldest to newest, then the overlay, then the toasts.
void RootView::layoutLayers() {
    for (auto* d : dialogs_) {
        d->setGeometry(rect());
        d->raise();
    }
    overlay_->setGeometry(rect());
    overlay_->raise();
    toasts_->setGeometry(rect());
    toasts_->raise();
}

void RootView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!pages_.empty()) pages_.back()->setGeometry(rect());
    layoutLayers();
    // Views may size something by the window: the top page is built again now, the others once
    // they are on top.
    if (e->size() != e->oldSize()) {
        // For covered hosts this call just sets stale.
        for (PageHost* host : pages_) host->rebuildNow();
    }
}

// Offers the request from the top down: dialog, visible widgets of the top page, the page itself,
// then a pop with an empty value. An open dialog ends the search even when it may not be
// dismissed, so the page beneath never reacts.
void RootView::requestBack() {
    if (!dialogs_.empty()) {
        DialogLayer* top = dialogs_.back();
        if (top->request.barrierDismissible && top->closeWith) top->closeWith(Value());
        return;
    }
    if (pages_.empty()) return;
    PageHost* top = pages_.back();
    for (QWidget* w : top->findChildren<QWidget*>()) {
        auto* taker = dynamic_cast<TakesBackRequests*>(w);
        if (taker && w->isVisible() && taker->takeBackRequest()) return;
    }
    const Back answer = top->page ? top->page->handleBack() : Back::pass;
    if (answer == Back::leave) {
        emit exitRequested();
    } else if (answer == Back::pass && pages_.size() > 1) {
        removeTop({}, true);
    }
    // The first page stays: back there leaves the application only when the page says so.
}

// Menus are left out so that Escape closes the menu and not the page behind it. Objects that are
// not widgets, such as the QWindow that receives a key first, are passed over. The window itself
// counts, for a root embedded in a host's frame.
bool RootView::ownsEvent(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || qobject_cast<QMenu*>(w)) return false;
    return w == this || isAncestorOf(w) || w == window();
}

bool RootView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && ownsEvent(watched)) {
        auto* k = static_cast<QKeyEvent*>(event);
        bool back = (k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier) ||
                    (k->key() == Qt::Key_Left && k->modifiers() == Qt::AltModifier) ||
                    k->key() == Qt::Key_Back;
        // Holding the key down goes back one step, not through the whole stack. Returning true
        // keeps the press from the focused widget.
        if (back && !k->isAutoRepeat()) {
            requestBack();
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && ownsEvent(watched)) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::BackButton) {
            requestBack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

int RootView::pageCount() const {
    return static_cast<int>(pages_.size());
}
ElementView* RootView::topPageView() const {
    return pages_.empty() ? nullptr : pages_.back();
}
Page* RootView::topPage() const {
    return pages_.empty() ? nullptr : pages_.back()->page.get();
}
int RootView::dialogCount() const {
    return static_cast<int>(dialogs_.size());
}
// Index 0 is the dialog opened first.
ElementView* RootView::dialogView(int index) const {
    return dialogs_.at(index)->view;
}

// Listed from the bottom of the stack to the top.
std::vector<std::string> RootView::routes() const {
    std::vector<std::string> names;
    for (auto* p : pages_) names.push_back(p->route);
    return names;
}

// Runs the queued rebuilds now, without waiting for the event loop.
void RootView::flush() {
    for (auto* p : pages_) {
        if (p->scheduled) p->rebuildNow();
    }
}

// The order matters: rebuilt and shown widgets are laid out while events are processed, layout
// starts the picture decoding, and the painting has to wait for that to end.
QImage RootView::renderImage() {
    flush();
    if (!isVisible()) show();
    QApplication::processEvents();
    // Pictures are decoded off the UI thread once laid out; the image shows them all.
    Pictures::instance().finishDecoding();
    // Sized in device pixels: 800 by 600 at a ratio of 1.5 gives 1200 by 900. Setting the ratio on
    // the image keeps the painting in the widget's own coordinates.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    // A new QImage holds uninitialised pixels, so it is filled before painting.
    image.fill(Qt::white);
    render(&image);
    return image;
}

}  // namespace ui::qt
