/*
 * Runs the host's top-level windows as Qt widgets. Each window is a Frame whose address is also
 * its id, and frames_ maps the ids to the live frames, so an id that is no longer valid is found
 * out by lookup. A Frame turns Qt events into window messages for its sink; a close message passed
 * on to defaultHandling destroys the window. Destruction takes the frame out of the map at once,
 * while the widget itself is freed later by the event loop.
 */
#include "host/qt/qt_window_system.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <limits>

namespace host {

namespace {
// Rounded to a whole number, so 143.9 gives 144; without a screen the unscaled 96 is used.
unsigned dpiOf(const QScreen* screen) {
    return screen ? static_cast<unsigned>(std::lround(screen->logicalDotsPerInch())) : 96;
}
}  // namespace

// A top-level window that turns Qt's events into the host's window messages.
class QtWindowSystem::Frame final : public QWidget {
  public:
    // The sink is borrowed: it must stay alive until the frame is detached.
    Frame(MessageSink* sink) : sink_(sink) {}

    WindowId id() const { return WindowId(reinterpret_cast<std::uintptr_t>(this)); }
    // Once detached, messages are dropped and answered with 0, so late Qt events during teardown
    // cannot reach a sink that may be gone.
    std::intptr_t send(const WindowMessage& message) { return sink_ ? sink_->deliver(id(), message) : 0; }
    void detach() { sink_ = nullptr; }

    // Watches the screen the window is on, so a move to a screen of another DPI becomes a message.
    void watchScreen() {
        // A widget has a window handle only after its native window was created, so this has to
        // run after show; earlier it would return without watching anything.
        QWindow* window = windowHandle();
        if (!window) return;
        dpi_ = dpiOf(window->screen());
        QObject::connect(window, &QWindow::screenChanged, this,
                         [this](QScreen* screen) { screenChanged(screen); });
    }

  protected:
    bool event(QEvent* event) override {
        switch (event->type()) {
            case QEvent::WindowActivate:
                send(WindowMessage::of(WindowMessageKind::activate));
                break;
            case QEvent::ApplicationFontChange:
                send(WindowMessage::of(WindowMessageKind::fontChange));
                break;
            default:
                break;
        }
        // The message is only a notice: its result is ignored and Qt's own handling still takes
        // place.
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The widget already has its new size here, so a sink that asks for clientRect gets the
        // current values.
        send(WindowMessage::of(WindowMessageKind::size));
    }

    void closeEvent(QCloseEvent* event) override {
        // The window goes only through the host's handling (the default destroys it).
        event->ignore();
        send(WindowMessage::of(WindowMessageKind::close));
    }

  private:
    void screenChanged(QScreen* screen) {
        const unsigned dpi = dpiOf(screen);
        // The same DPI needs no message, and zero must be kept out because it is the divisor
        // below.
        if (dpi == dpi_ || dpi_ == 0) return;
        const QRect g = geometry();
        // From 96 to 144 DPI the factor is 1.5: a window of 800 by 600 at (100, 50) keeps its
        // corner and gets the suggestion 100, 50, 1300, 950.
        const double f = double(dpi) / dpi_;
        // Stored before sending, so a further screen change raised while the sink handles the
        // message is compared with the new DPI.
        dpi_ = dpi;
        WindowMessage message = WindowMessage::of(WindowMessageKind::dpiChanged);
        message.suggested = {g.x(), g.y(), g.x() + int(g.width() * f), g.y() + int(g.height() * f)};
        send(message);
    }

    MessageSink* sink_;
    // The DPI last seen, against which a new screen is compared; 0 until watchScreen has found a
    // window handle.
    unsigned dpi_ = 0;
};

QtWindowSystem::QtWindowSystem() {
    // Only the host's own quit request ends the loop, not the last window going away.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtWindowSystem::~QtWindowSystem() {
    // Detaching first keeps events raised by the widget's destruction away from the sink. No
    // destroy message is sent on this path.
    for (auto& [id, frame] : frames_) {
        frame->detach();
        delete frame;
    }
}

// Qt has no window classes; the host's registration bookkeeping is all there is.
bool QtWindowSystem::registerWindowClass(const std::string&) {
    return true;
}
void QtWindowSystem::unregisterWindowClass(const std::string&) {}

WindowId QtWindowSystem::createWindow(const std::string&, const std::string& title, int x, int y, int width,
                                      int height, MessageSink* sink) {
    if (width <= 0 || height <= 0) return WindowId::none;
    auto* frame = new Frame(sink);
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    const WindowId id = frame->id();
    // Registered before the first message, so the sink can already use the id in calls back to
    // this class.
    frames_[id] = frame;
    frame->send(WindowMessage::of(WindowMessageKind::nonClientCreate));
    frame->send(WindowMessage::of(WindowMessageKind::create));
    if (!frames_.count(id)) return WindowId::none;  // destroyed while being created
    frame->setWindowTitle(QString::fromStdString(title));
    frame->setGeometry(x, y, width, height);
    // Showing the widget can deliver a size message, so the sink may hear of the size before the
    // caller has the id.
    frame->show();
    frame->watchScreen();
    return id;
}

void QtWindowSystem::destroyWindow(WindowId window) {
    Frame* f = frame(window);
    if (!f) return;
    // Sent while the id is still in the map, so the sink can make last calls with it. After the
    // erase the id is unknown, and a later destroyWindow with it does nothing.
    f->send(WindowMessage::of(WindowMessageKind::destroy));
    frames_.erase(window);
    f->detach();
    f->hide();
    // The destroy may come from inside one of the window's own event handlers.
    f->deleteLater();
}

std::intptr_t QtWindowSystem::defaultHandling(WindowId window, const WindowMessage& message) {
    // Close is the one kind with a default action here, since Qt has already done its own handling
    // of the other events.
    if (message.kind == WindowMessageKind::close) destroyWindow(window);
    return 0;
}

// Qt scales the frame together with the client area by itself.
void QtWindowSystem::enableNonClientScaling(WindowId) {}

MonitorId QtWindowSystem::monitorFromPoint(Point point) {
    const QPoint p(point.x, point.y);
    // A point on a screen is settled here; the search below is for points in gaps or outside the
    // desktop.
    if (QScreen* s = QGuiApplication::screenAt(p)) return monitorIdOf(s);
    const QScreen* nearest = QGuiApplication::primaryScreen();
    long best = std::numeric_limits<long>::max();
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        // Distance to the screen's rectangle along each axis, 0 within its span. For a screen with
        // x from 0 to 1919, a point at x = 2000 and a y inside the span give dx = 81, dy = 0 and a
        // squared distance of 6561.
        const long dx = p.x() < g.left() ? g.left() - p.x() : (p.x() > g.right() ? p.x() - g.right() : 0);
        const long dy = p.y() < g.top() ? g.top() - p.y() : (p.y() > g.bottom() ? p.y() - g.bottom() : 0);
        // Squares are enough for comparing, and the strict test keeps the earlier screen when two
        // are equally near.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = s;
        }
    }
    return monitorIdOf(nearest);
}

WindowRect QtWindowSystem::clientRect(WindowId window) {
    const Frame* f = frame(window);
    if (!f) return {};
    return {0, 0, f->width(), f->height()};
}

void QtWindowSystem::setParent(NativeView child, WindowId parent) {
    QWidget* c = widgetOf(child);
    if (!c) return;
    // Qt hides a widget when its parent changes, so it has to be shown again afterwards.
    c->setParent(frame(parent));
    c->show();
}

void QtWindowSystem::moveWindow(NativeView child, WindowRect rect) {
    // The rectangle holds edges, while Qt wants a position and a size.
    if (QWidget* c = widgetOf(child)) c->setGeometry(rect.left, rect.top, rect.width(), rect.height());
}

void QtWindowSystem::setFocus(NativeView child) {
    if (QWidget* c = widgetOf(child)) c->setFocus(Qt::ActiveWindowFocusReason);
}

void QtWindowSystem::setWindowPosition(WindowId window, WindowRect rect) {
    if (Frame* f = frame(window)) f->setGeometry(rect.left, rect.top, rect.width(), rect.height());
}

void QtWindowSystem::setMinimumClientSize(WindowId window, Size size) {
    // Qt enforces this limit itself when the window is resized, so nothing has to be remembered
    // here.
    if (Frame* f = frame(window)) f->setMinimumSize(size.width, size.height);
}

void QtWindowSystem::postQuit(int code) {
    // Qt ignores an exit call made before the loop runs; the flag keeps that request for
    // runMessageLoop.
    quitPosted_ = true;
    QCoreApplication::exit(code);
}

LoopEnd QtWindowSystem::runMessageLoop() {
    // A quit posted before the loop runs ends it at once, as a queued quit message would.
    if (quitPosted_) return LoopEnd::quit;
    // exec returns the code given to exit: 0 counts as a quit, other values as an error.
    return QApplication::exec() == 0 ? LoopEnd::quit : LoopEnd::error;
}

QtWindowSystem::Frame* QtWindowSystem::frame(WindowId window) const {
    const auto it = frames_.find(window);
    // Unknown ids give null, which the callers test before they touch the widget.
    return it == frames_.end() ? nullptr : it->second;
}

QWidget* QtWindowSystem::firstWindow() const {
    return frames_.empty() ? nullptr : frames_.begin()->second;
}

QWidget* QtWindowSystem::widgetOf(NativeView view) {
    // The view's value is the widget's address, unchecked; zero comes out as null.
    return reinterpret_cast<QWidget*>(view);
}
NativeView QtWindowSystem::viewOf(QWidget* widget) {
    return NativeView(reinterpret_cast<std::uintptr_t>(widget));
}
MonitorId QtWindowSystem::monitorIdOf(const QScreen* screen) {
    return MonitorId(reinterpret_cast<std::uintptr_t>(screen));
}
const QScreen* QtWindowSystem::screenOf(MonitorId monitor) {
    return reinterpret_cast<const QScreen*>(monitor);
}

}  // namespace host
