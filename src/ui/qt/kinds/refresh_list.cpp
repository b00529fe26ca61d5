// The refresh list kind: a virtual list between two indicators that open when the list is pulled
// past its top or its end. On a desktop a pull is the mouse wheel turned on past the end (let go
// when the wheel rests), or a drag with the left button beyond the end (let go on release); the
// keyboard does the same without pulling: F5 refreshes, Down, Page Down or End at the end loads.

#include "ui/core/refresh_list.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/virtual_list.h"
#include "ui/qt/widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace ui::qt {
namespace {

constexpr int kExtent = 56;         // an open indicator; pulled this far, letting go starts it
constexpr int kMaxPull = 120;       // the farthest an indicator opens under a pull
constexpr int kDragSlop = 8;        // a press moves this far before it counts as a pull
constexpr int kWheelLetGoMs = 250;  // the wheel rested this long: the pull is let go
constexpr int kWheelQuietMs = 250;  // a wheel scroll this recent keeps the next turn from pulling
constexpr int kEndedShownMs = 1000;  // an ended phase stays in view this long

enum class Edge { top, bottom };

// One indicator: its content (a mounted RefreshIndicator) in a band of kExtent, shown from the
// edge next to the rows as the indicator opens.
class Indicator : public QWidget {
  public:
    Indicator(Edge edge, QWidget* parent) : QWidget(parent), edge_(edge) {
        band_ = new QWidget(this);
        box_ = new SingleLayout(band_);
        box_->setChildAlignment(Qt::AlignCenter);
        setFixedHeight(0);
        hide();
    }

    void display(Reconciler& r, const Element& content, int height) {
        if (r.sync(content_, content, band_)) box_->setWidget(content_ ? content_->widget : nullptr);
        height = std::max(height, 0);
        setFixedHeight(height);
        setVisible(height > 0);
        place();
    }
    void clear(Reconciler& r) { r.destroy(content_); }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }

  private:
    void place() {
        // The header's band hangs from the rows' side, so a short pull shows its lower part.
        const int y = edge_ == Edge::top ? height() - kExtent : 0;
        band_->setGeometry(0, y, width(), kExtent);
    }
    Edge edge_;
    QWidget* band_;
    SingleLayout* box_;
    std::unique_ptr<Mounted> content_;
};

class RefreshListWidget : public QWidget {
  public:
    RefreshListWidget(Reconciler& r, QWidget* parent) : QWidget(parent), r_(r) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        header_ = new Indicator(Edge::top, this);
        list_ = new VirtualList(r, this);
        footer_ = new Indicator(Edge::bottom, this);
        layout->addWidget(header_);
        layout->addWidget(list_, 1);
        layout->addWidget(footer_);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        list_->setFocusPolicy(Qt::StrongFocus);
        list_->installEventFilter(this);
        list_->viewport()->installEventFilter(this);
        for (Indicator* i : {header_, footer_}) i->installEventFilter(this);
        drags_.list = this;
        for (Edge e : {Edge::top, Edge::bottom}) {
            QTimer& t = side(e).endedShown;
            t.setSingleShot(true);
            t.setInterval(kEndedShownMs);
            QObject::connect(&t, &QTimer::timeout, this, [this, e] { showEdge(e); });
        }
        wheelLetGo_.setSingleShot(true);
        wheelLetGo_.setInterval(kWheelLetGoMs);
        QObject::connect(&wheelLetGo_, &QTimer::timeout, this, [this] {
            if (wheelEdge_) letGo(*wheelEdge_);
        });
    }

    ~RefreshListWidget() override {
        bind(nullptr);
        qApp->removeEventFilter(&drags_);
    }

    void setProps(const RefreshListProps& props) {
        props_ = props;
        list_->setProps(rowsOf(props_));
        bind(props_.controller);
        showEdge(Edge::top);
        showEdge(Edge::bottom);
    }

    void clear() {
        list_->clear();
        header_->clear(r_);
        footer_->clear(r_);
    }

  protected:
    // Drags start on whatever lies under the pointer (often a tappable row), so they are watched
    // application-wide, but only while the list is on screen.
    void showEvent(QShowEvent*) override { qApp->installEventFilter(&drags_); }
    void hideEvent(QHideEvent*) override {
        qApp->removeEventFilter(&drags_);
        if (drag_) letGo(drag_->edge, false);
        drag_.reset();
        press_.reset();
    }

    // Wheel turns over the rows and the indicators, keys that reach the list.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Wheel) return watched != list_ && wheel(static_cast<QWheelEvent*>(e));
        if (e->type() == QEvent::KeyPress) return watched == list_ && key(static_cast<QKeyEvent*>(e));
        return false;
    }

  private:
    // Watches the mouse application-wide for the list.
    struct DragWatcher : QObject {
        RefreshListWidget* list = nullptr;
        bool eventFilter(QObject* watched, QEvent* e) override {
            const QEvent::Type t = e->type();
            if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
                return false;
            return watched->isWidgetType() &&
                   list->mouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(e));
        }
    };

    struct Side {
        int pulled = 0;                          // how far a pull opened it; 0 when nobody pulls
        RefreshPhase seen = RefreshPhase::idle;  // the controller's phase at the last look
        QTimer endedShown;
    };
    struct Drag {
        Edge edge;
    };
    struct Press {
        QPointer<QWidget> target;
        QPointF start;  // global
        quint64 timestamp;
        bool atTop, atEnd;
    };

    Side& side(Edge e) { return e == Edge::top ? top_ : bottom_; }
    QScrollBar* bar() const { return list_->verticalScrollBar(); }
    bool atTop() const { return bar()->value() <= bar()->minimum(); }
    bool atEnd() const { return bar()->value() >= bar()->maximum(); }
    RefreshPhase phaseOf(Edge e) const {
        if (!controller_) return RefreshPhase::idle;
        return e == Edge::top ? controller_->headerPhase() : controller_->footerPhase();
    }
    // A pull may open an indicator only while neither a refresh nor a load runs.
    bool canPull() const { return controller_ && !controller_->isRefreshing() && !controller_->isLoading(); }

    void bind(std::shared_ptr<RefreshController> controller) {
        if (controller == controller_) return;
        if (controller_) controller_->removeListener(listener_);
        controller_ = std::move(controller);
        listener_ = 0;
        top_.seen = phaseOf(Edge::top);
        bottom_.seen = phaseOf(Edge::bottom);
        if (controller_) listener_ = controller_->addListener([this] { changed(); });
    }

    // The page started or ended something: an ended phase shows for a moment.
    void changed() {
        for (Edge e : {Edge::top, Edge::bottom}) {
            Side& s = side(e);
            const RefreshPhase now = phaseOf(e);
            if (now == s.seen) continue;
            s.seen = now;
            if (now == RefreshPhase::succeeded || now == RefreshPhase::failed ||
                now == RefreshPhase::noMore) {
                s.endedShown.start();
            } else {
                s.endedShown.stop();
            }
            showEdge(e);
        }
    }

    void showEdge(Edge e) {
        Side& s = side(e);
        const RefreshPhase now = phaseOf(e);
        RefreshPhase shown = RefreshPhase::idle;
        int height = 0;
        if (s.pulled > 0) {
            shown = (e == Edge::bottom && now == RefreshPhase::noMore) ? RefreshPhase::noMore
                    : s.pulled >= kExtent                              ? RefreshPhase::ready
                                                                       : RefreshPhase::pulling;
            height = s.pulled;
        } else if (now == RefreshPhase::running || (now != RefreshPhase::idle && s.endedShown.isActive())) {
            shown = now;
            height = kExtent;
        }
        Indicator* indicator = e == Edge::top ? header_ : footer_;
        const bool stick = e == Edge::bottom && atEnd() && indicator->height() != height;
        indicator->display(r_, RefreshIndicator(props_, e == Edge::top, shown), height);
        if (stick) {
            // The footer takes its room from the viewport: keep the last rows next to it.
            layout()->activate();
            bar()->setValue(bar()->maximum());
        }
    }

    void pull(Edge e, int distance) {
        side(e).pulled = std::clamp(distance, 0, kMaxPull);
        showEdge(e);
    }

    // The pull at `e` ends; far enough (and `start`), it starts the refresh or the load.
    void letGo(Edge e, bool start = true) {
        Side& s = side(e);
        const bool far = s.pulled >= kExtent;
        s.pulled = 0;
        if (wheelEdge_ == e) {
            wheelEdge_.reset();
            wheelLetGo_.stop();
        }
        if (far && start && !begin(e)) return;
        showEdge(e);
    }

    // Starts the refresh or the load; false when the handler took the list off the screen.
    bool begin(Edge e) {
        if (!controller_) return true;
        if (e == Edge::top ? !controller_->startRefresh() : !controller_->startLoad()) {
            // Nothing more to load: say so once more.
            if (e == Edge::bottom && controller_->hasNoMore()) {
                bottom_.endedShown.start();
                showEdge(e);
            }
            return true;
        }
        // The handler may rebuild the list (and replace these props), or close its page.
        Callback f = e == Edge::top ? props_.onRefresh : props_.onLoad;
        QPointer<RefreshListWidget> self(this);
        if (f) f();
        return !self.isNull();
    }

    bool wheel(QWheelEvent* e) {
        // A touchpad says when the fingers lift: the pull is let go at once.
        if (wheelEdge_ && e->phase() == Qt::ScrollEnd) {
            letGo(*wheelEdge_);
            return true;
        }
        int dy = e->pixelDelta().y();
        if (dy == 0) dy = e->angleDelta().y() / 3;  // a notch of 120 opens 40 pixels
        if (dy == 0 || drag_) return drag_.has_value();
        if (wheelEdge_) {
            const Edge edge = *wheelEdge_;
            const int pulled = side(edge).pulled + (edge == Edge::top ? dy : -dy);
            if (pulled <= 0) {
                letGo(edge, false);
            } else {
                pull(edge, pulled);
                wheelLetGo_.start();
            }
            return true;
        }
        const bool quiet = !lastScroll_.isValid() || lastScroll_.elapsed() > kWheelQuietMs;
        std::optional<Edge> edge;
        if (dy > 0 && atTop()) edge = Edge::top;
        if (dy < 0 && atEnd()) edge = Edge::bottom;
        // Turning on past the end while still scrolling there does not pull: a pull starts only
        // after the wheel rested.
        if (!edge || !quiet || !canPull()) {
            lastScroll_.start();
            return false;
        }
        wheelEdge_ = edge;
        pull(*edge, std::abs(dy));
        wheelLetGo_.start();
        return true;
    }

    bool key(QKeyEvent* e) {
        if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
            begin(Edge::top);
            return true;
        }
        const bool forward =
            e->key() == Qt::Key_Down || e->key() == Qt::Key_PageDown || e->key() == Qt::Key_End;
        if (forward && e->modifiers() == Qt::NoModifier && atEnd()) {
            begin(Edge::bottom);
            return true;
        }
        return false;
    }

    // Presses on the rows and the indicators (not on the scroll bar) may become pulls.
    bool pullable(QWidget* w) const {
        for (QWidget* area :
             {list_->viewport(), static_cast<QWidget*>(header_), static_cast<QWidget*>(footer_)})
            if (w == area || area->isAncestorOf(w)) return true;
        return false;
    }

    bool mouse(QWidget* target, QMouseEvent* e) {
        if (cancelling_) return false;
        if (e->type() == QEvent::MouseButtonPress) {
            // A press that its widget does not take (over an empty list, or over rows that take
            // no press) goes on to that widget's parents: there it is still the same press.
            if (press_ && press_->target && e->timestamp() == press_->timestamp &&
                target->isAncestorOf(press_->target))
                return false;
            press_.reset();
            if (e->button() == Qt::LeftButton && pullable(target))
                press_ = Press{target, e->globalPosition(), e->timestamp(), atTop(), atEnd()};
            return false;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            press_.reset();
            if (!drag_ || e->button() != Qt::LeftButton) return false;
            const Edge edge = drag_->edge;
            drag_.reset();
            letGo(edge);
            return true;
        }
        // A move.
        if (!(e->buttons() & Qt::LeftButton)) return false;
        if (!drag_) {
            if (!press_) return false;
            const double dy = e->globalPosition().y() - press_->start.y();
            std::optional<Edge> edge;
            if (dy > kDragSlop && press_->atTop) edge = Edge::top;
            if (dy < -kDragSlop && press_->atEnd) edge = Edge::bottom;
            if (!edge || !canPull()) return false;
            drag_ = Drag{*edge};
            cancelPress();
        }
        const double dy = e->globalPosition().y() - press_->start.y();
        const double beyond = std::abs(dy) - kDragSlop;
        pull(drag_->edge, static_cast<int>(beyond / 2));  // the list resists: half the way
        return true;
    }

    // The widget that took the press must not see a tap when the button comes up: it gets a
    // release far outside itself, which every widget takes as a cancelled press.
    void cancelPress() {
        if (!press_ || !press_->target) return;
        QWidget* target = press_->target;
        const QPointF outside(-100000, -100000);
        QMouseEvent release(QEvent::MouseButtonRelease, outside, target->mapToGlobal(outside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        cancelling_ = true;
        QApplication::sendEvent(target, &release);
        cancelling_ = false;
    }

    Reconciler& r_;
    RefreshListProps props_;
    std::shared_ptr<RefreshController> controller_;
    int listener_ = 0;
    Indicator* header_;
    VirtualList* list_;
    Indicator* footer_;
    Side top_, bottom_;
    std::optional<Edge> wheelEdge_;
    QTimer wheelLetGo_;
    QElapsedTimer lastScroll_;
    std::optional<Press> press_;
    std::optional<Drag> drag_;
    bool cancelling_ = false;
    DragWatcher drags_;
};

class RefreshListRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new RefreshListWidget(r, parent);
        m.widget = w;
        w->setProps(m.props<RefreshListProps>());
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler&) override {
        static_cast<RefreshListWidget*>(m.widget)->setProps(m.props<RefreshListProps>());
    }
    void unmount(Mounted& m) override { static_cast<RefreshListWidget*>(m.widget)->clear(); }
};

const KindRegistration refreshListKind(kinds::refreshList, std::make_unique<RefreshListRenderer>());

}  // namespace
}  // namespace ui::qt
