// Page-level kinds: app bar, scaffold, navigation view, bottom tab bar, toggle-tab strip, page view.

#include "ui/core/pages.h"
#include "ui/core/icons.h"
#include "ui/core/layout.h"
#include "ui/qt/icons.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/widgets.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QWheelEvent>

#include <cmath>
#include <optional>

namespace ui::qt {
namespace {

// Builds the page-level widgets and keeps them in step with their nodes. In each renderer, create
// makes the lasting widgets, stores them in m.widget and, where needed, m.state, and then runs the
// same sync or update that later changes go through. Children are matched by slot number, and
// their widgets are placed again when the reconciler reports a change. Input travels back through
// callbacks that hold a reference to the Mounted and read its node when called, so a Mounted must
// keep its address while its widget lives. The toggle strip and the page view can also follow a
// controller, which they let go of on unmount.
void fill(QWidget* w, QColor c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Re-adds the widgets of `slots` (in order) to a box layout at the positions given.
void putInto(QBoxLayout* layout, int index, QWidget* w, int stretch = 0) {
    // A null widget stands for an empty slot and adds nothing.
    if (w) layout->insertWidget(index, w, stretch);
}

// ---- app bar ----
// Children: 0 title, 1 leading, 2.. actions.

struct AppBarState {
    // These pointers do not own anything: the bar owns the widgets and layouts through Qt's parent
    // chain.
    QHBoxLayout* row = nullptr;
    QHBoxLayout* actions = nullptr;
    BoxWidget* titleBox = nullptr;
    BoxWidget* leadingBox = nullptr;
    TapArea* back = nullptr;
};

class BackIcon : public QWidget {
  public:
    using QWidget::QWidget;
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Centres a 24 pixel square: a widget 44 wide gives a left offset of 10. The colour is
        // read from the palette at each paint, so the icon follows a palette change.
        paintIcon(p, icons::arrowBack, QRectF((width() - 24) / 2.0, (height() - 24) / 2.0, 24, 24),
                  palette().color(QPalette::WindowText));
    }
};

class AppBarRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* bar = new QWidget(parent);
        auto st = std::make_shared<AppBarState>();
        st->row = new QHBoxLayout(bar);
        st->row->setContentsMargins(4, 0, 8, 0);
        st->row->setSpacing(4);
        st->back = new TapArea(bar, TapArea::Look::flat);
        auto* icon = new BackIcon(st->back);
        // Clicks on the icon fall through to the tap area beneath it, which is what handles them.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        st->back->setChild(icon);
        st->back->setFixedSize(44, 44);
        // The tap handler keeps this pointer, so the host must outlive the bar.
        Host* host = &r.host();
        st->back->onTap = [host] { host->goBack(); };
        st->back->setTappable(true);
        st->back->setToolTip("返回");
        st->leadingBox = new BoxWidget(bar);
        st->titleBox = new BoxWidget(bar);
        st->titleBox->box()->setContentsMargins(12, 0, 0, 0);
        st->actions = new QHBoxLayout();
        st->actions->setSpacing(0);
        st->row->addWidget(st->back);
        st->row->addWidget(st->leadingBox);
        // The title alone has a stretch, so it takes the spare width and pushes the actions to the
        // right end.
        st->row->addWidget(st->titleBox, 1);
        st->row->addLayout(st->actions);
        bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m.widget = bar;
        m.state = st;
        // Title and leading keep their slots even when empty, because sync reads indexes 0 and 1
        // without a check.
        m.children.resize(2);
        sync(m, r, true);
        return bar;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { sync(m, r, false); }

    // Expects at least two entries in kids, title and leading, either of which may be an empty
    // element; everything from index 2 on is an action. The colours fall back to the theme where
    // the props give none.
    void sync(Mounted& m, Reconciler& r, bool first) {
        const auto& p = m.props<AppBarProps>();
        auto st = std::static_pointer_cast<AppBarState>(m.state);
        const auto& kids = m.node().children;
        const Theme& theme = r.theme();
        QColor bg = toQColor(p.background.value_or(theme.appBarBackground));
        QColor fg = toQColor(p.foreground.value_or(theme.appBarForeground));
        fill(m.widget, bg);
        setForeground(m.widget, fg);
        m.widget->setFixedHeight(px(p.height));

        // The children are moved out so that the actions form a vector of their own for syncList:
        // of five children, 2 to 4 become actions 0 to 2. Until the end of this method m.children
        // holds nulls, so nothing in between may read it or return early.
        std::unique_ptr<Mounted> title = std::move(m.children[0]);
        std::unique_ptr<Mounted> leading = std::move(m.children[1]);
        std::vector<std::unique_ptr<Mounted>> actions;
        for (size_t i = 2; i < m.children.size(); ++i) actions.push_back(std::move(m.children[i]));
        // The sync stands before "first" in the test, as the other order would skip it on the
        // first pass and mount nothing.
        if (r.sync(title, kids[0], st->titleBox) || first)
            st->titleBox->setChild(title ? title->widget : nullptr);
        if (r.sync(leading, kids[1], st->leadingBox) || first)
            st->leadingBox->setChild(leading ? leading->widget : nullptr);
        std::vector<Element> nextActions(kids.begin() + 2, kids.end());
        // The actions are parented to the bar, since the nested layout that places them is not a
        // widget.
        if (r.syncList(actions, nextActions, m.widget) || first) {
            while (QLayoutItem* item = st->actions->takeAt(0)) delete item;
            for (auto& a : actions) {
                if (a) st->actions->addWidget(a->widget);
            }
        }
        st->titleBox->box()->setChildAlignment(
            p.centerTitle ? std::optional<Qt::Alignment>(Qt::AlignCenter)
                          : std::optional<Qt::Alignment>(Qt::AlignLeft | Qt::AlignVCenter));
        st->leadingBox->setVisible(leading != nullptr);
        // The back button gives way to a leading widget. Whether the host can go back is asked at
        // sync time, so the button changes with the next sync.
        st->back->setVisible(!leading && p.automaticallyImplyLeading && r.host().canGoBack());

        // Restores the order the next sync relies on. A missing title or leading goes back as
        // null, so the actions still start at index 2.
        m.children.clear();
        m.children.push_back(std::move(title));
        m.children.push_back(std::move(leading));
        for (auto& a : actions) m.children.push_back(std::move(a));
        // The title's text is the app bar's: bigger than body text unless the view says otherwise.
    }
};

// ---- scaffold ----
// Children: 0 appBar, 1 body, 2 floating action button, 3 bottom bar.

// The floating button floats over the body's lower right corner, this far from its edges. A body
// that scrolls (a list, a scroll view) scrolls its content on by the button and its margins, so
// that what ends the content can come out from under the button.
class ScaffoldWidget : public QWidget {
  public:
    using QWidget::QWidget;
    static constexpr int kFabMargin = 16;
    // Both are set by the renderer's sync and are null for an empty slot. The button is in no
    // layout; place alone gives it its geometry.
    QWidget* fab = nullptr;
    QWidget* body = nullptr;
    // Sets the room below the content before the early return, so that taking the button away
    // brings the room back to 0. A button 56 high asks for 56 + 2 * 16 = 88.
    void place() {
        const QSize s = fab ? fab->sizeHint().expandedTo(fab->minimumSize()) : QSize();
        if (auto* scrolls = dynamic_cast<RoomBelowContent*>(body))
            scrolls->setRoomBelow(fab ? s.height() + 2 * kFabMargin : 0);
        if (!fab || !body) return;
        QRect b = body->geometry();
        // QRect's right() is left + width - 1. For a body 400 wide at x 0 and a button 56 wide, x
        // becomes 399 - 56 - 16 = 327.
        fab->setGeometry(b.right() - s.width() - kFabMargin, b.bottom() - s.height() - kFabMargin, s.width(),
                         s.height());
        // Siblings mounted later lie on top of earlier ones, so the button has to be lifted above
        // them.
        fab->raise();
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place();
    }
    bool event(QEvent* e) override {
        bool done = QWidget::event(e);
        // A layout request also comes when a child's size hint changes, for example when the
        // button grows while the scaffold keeps its size.
        if (e->type() == QEvent::LayoutRequest) place();
        return done;
    }
};

class ScaffoldRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new ScaffoldWidget(parent);
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m.widget = w;
        m.children.resize(4);
        sync(m, r, true);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { sync(m, r, false); }
    void sync(Mounted& m, Reconciler& r, bool first) {
        auto* w = static_cast<ScaffoldWidget*>(m.widget);
        const auto& p = m.props<ScaffoldProps>();
        fill(w, toQColor(p.background.value_or(r.theme().background)));
        const auto& kids = m.node().children;
        bool changed = first;
        // The |= does not short-circuit, so all four slots are synced even after one has reported
        // a change.
        for (int i = 0; i < 4; ++i) changed |= r.sync(m.children[i], kids[i], w);
        if (!changed) return;
        auto* col = static_cast<QVBoxLayout*>(w->layout());
        while (QLayoutItem* item = col->takeAt(0)) delete item;
        auto widgetOf = [&](int i) { return m.children[i] ? m.children[i]->widget : nullptr; };
        putInto(col, col->count(), widgetOf(0));
        if (QWidget* body = widgetOf(1)) {
            col->addWidget(body, 1);
        } else {
            // Without a body, the stretch keeps the app bar at the top and the bottom bar at the
            // bottom.
            col->addStretch(1);
        }
        putInto(col, col->count(), widgetOf(3));
        w->body = widgetOf(1);
        w->fab = widgetOf(2);
        // Must follow the two assignments above. It places a new button at once, without waiting
        // for a resize.
        w->place();
    }
};

// ---- navigation pane, tab bar, toggle strip: rows of labelled items painted by one widget ----

class ItemsWidget : public QWidget {
  public:
    // The style picks the item geometry, the size hint and the painting. Hit testing and mouse
    // handling are shared and rest on itemRect.
    enum class Style { pane, tabBar, toggle };
    ItemsWidget(QWidget* parent, Style style) : QWidget(parent), style(style) {
        // Without tracking, move events come only while a button is held, and hover would not
        // follow the pointer.
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }
    Style style;
    std::vector<NavItem> items;
    // Set from outside. A click only reports the index through onChoose, and the highlight moves
    // once the owner sets this field.
    int selected = 0;
    // -1 means that no item is under the pointer.
    int hover = -1;
    double iconSize = 24;
    QColor accent, background = Qt::transparent, selectedBackground;
    TextStyle textStyle, selectedTextStyle;
    std::function<void(int)> onChoose;

    // Painting and hit testing both use this, so what is drawn and what can be clicked agree. In a
    // pane, item 2 starts at 8 + 96 = 104 and is 44 high, which leaves a gap of 4 to the next. In
    // a tab bar 400 wide with 4 items, item 3 starts at 300 and is 100 wide.
    QRectF itemRect(int i) const {
        int n = std::max<int>(1, static_cast<int>(items.size()));
        if (style == Style::pane) return QRectF(4, 8 + i * 48.0, width() - 8, 44);
        if (style == Style::tabBar) return QRectF(double(width()) * i / n, 0, double(width()) / n, height());
        // Toggle strip: items side by side, each as wide as its label.
        double x = 0;
        // The widths depend on the font, and the selected label may have its own, so a change of
        // selection can shift the items after it.
        for (int k = 0; k < i; ++k) x += labelWidth(k);
        return QRectF(x, 0, labelWidth(i), height());
    }
    QFont fontFor(int i) const {
        // A style without a size gets 14. labelWidth and the painting share this font, so the
        // measured width fits the drawn text.
        const TextStyle& s = i == selected ? selectedTextStyle : textStyle;
        return uiFont(font(), s.size > 0 ? s.size : 14, s.weight, s.traditional);
    }
    double labelWidth(int i) const {
        // The text is drawn centred, so the extra 28 leaves 14 on either side.
        return QFontMetricsF(fontFor(i)).horizontalAdvance(QString::fromStdString(items[i].label)) + 28;
    }
    QSize sizeHint() const override {
        if (style == Style::pane) return QSize(200, 16 + 48 * static_cast<int>(items.size()));
        if (style == Style::tabBar) return QSize(80 * static_cast<int>(items.size()), 56);
        double w = 0;
        for (size_t i = 0; i < items.size(); ++i) w += labelWidth(static_cast<int>(i));
        // Rounded up, so that a fraction of a pixel does not cut into the last label.
        return QSize(static_cast<int>(std::ceil(w)), 40);
    }
    // Returns -1 for a point on no item, such as the gap between two pane items.
    int at(QPointF pos) const {
        for (size_t i = 0; i < items.size(); ++i) {
            if (itemRect(static_cast<int>(i)).contains(pos)) return static_cast<int>(i);
        }
        return -1;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        int h = at(e->position());
        // Repaints only when the pointer crosses to another item, not on every move.
        if (h != hover) hover = h, update();
    }
    void leaveEvent(QEvent*) override {
        hover = -1;
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        int i = at(e->position());
        if (i >= 0 && onChoose) {
            // Calls a copy, because the handler may lead to a rebuild that replaces onChoose or
            // removes this widget while it runs. For the same reason no member is used after the
            // call.
            auto f = onChoose;
            f(i);
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (background.alpha() > 0) p.fillRect(rect(), background);
        QColor text = palette().color(QPalette::WindowText);
        for (size_t k = 0; k < items.size(); ++k) {
            int i = static_cast<int>(k);
            QRectF r = itemRect(i);
            bool sel = i == selected;
            QString label = QString::fromStdString(items[k].label);
            if (style == Style::pane) {
                if (sel || i == hover) {
                    // The selected background wins over the hover shade when both apply.
                    QColor c = sel ? selectedBackground : QColor(0, 0, 0, 15);
                    p.setPen(Qt::NoPen);
                    p.setBrush(c);
                    p.drawRoundedRect(r, 4, 4);
                }
                // The bar is inset by 10 at the top and bottom, so an item 44 high gets one of 24.
                if (sel) p.fillRect(QRectF(r.left(), r.top() + 10, 3, r.height() - 20), accent);
                paintIcon(p, items[k].icon,
                          QRectF(r.left() + 14, r.center().y() - iconSize / 2, iconSize, iconSize),
                          sel ? accent : text);
                p.setPen(sel ? accent : text);
                p.setFont(fontFor(i));
                // The label starts after the icon's left margin, the icon and a gap: 14 + 24 + 12
                // = 50 for a 24 pixel icon.
                p.drawText(r.adjusted(14 + iconSize + 12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, label);
            } else if (style == Style::tabBar) {
                QColor c = sel ? accent : QColor(0x75, 0x75, 0x75);
                // The icon covers 6 to 30 and the label 32 to 52, which both fit the bar's fixed
                // height of 56.
                paintIcon(p, items[k].icon, QRectF(r.center().x() - 12, r.top() + 6, 24, 24), c);
                p.setPen(c);
                QFont f = uiFont(font(), 12, FontWeight::normal, false);
                p.setFont(f);
                p.drawText(QRectF(r.left(), r.top() + 32, r.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
                           label);
            } else {
                if (sel && selectedBackground.alpha() > 0) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(selectedBackground);
                    p.drawRoundedRect(r.adjusted(2, 4, -2, -4), 4, 4);
                }
                const TextStyle& s = sel ? selectedTextStyle : textStyle;
                // A style without a colour of its own takes the palette's text colour.
                p.setPen(s.color ? toQColor(*s.color) : text);
                p.setFont(fontFor(i));
                p.drawText(r, Qt::AlignCenter, label);
                if (sel) p.fillRect(QRectF(r.left() + 10, r.bottom() - 3, r.width() - 20, 2), accent);
            }
        }
    }
};

ItemsWidget* makeItems(QWidget* parent, ItemsWidget::Style style, Mounted& m) {
    auto* w = new ItemsWidget(parent, style);
    // The node is read at the moment of the click, so the handler of the latest update is called
    // without setting onChoose again.
    w->onChoose = [&m](int i) {
        if (auto f = m.node().changed) f(Value(static_cast<std::int64_t>(i)));
    };
    return w;
}

// Children: 0 title, 1 body.
struct NavState {
    // create fills all four before it stores the state. The widgets belong to their Qt parents,
    // not to this struct.
    QWidget* titleBar;
    BoxWidget* titleBox;
    ItemsWidget* pane;
    BoxWidget* bodyBox;
};

class NavigationViewRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        auto st = std::make_shared<NavState>();
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        st->titleBar = new QWidget(w);
        auto* tl = new QHBoxLayout(st->titleBar);
        tl->setContentsMargins(16, 0, 16, 0);
        st->titleBox = new BoxWidget(st->titleBar);
        st->titleBox->box()->setChildAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tl->addWidget(st->titleBox, 1);
        st->titleBar->setFixedHeight(48);
        col->addWidget(st->titleBar);
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        st->pane = makeItems(w, ItemsWidget::Style::pane, m);
        row->addWidget(st->pane);
        st->bodyBox = new BoxWidget(w);
        st->bodyBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        row->addWidget(st->bodyBox, 1);
        // The stretch gives the pane and body all the height below the title bar.
        col->addLayout(row, 1);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m.widget = w;
        m.state = st;
        m.children.resize(2);
        sync(m, r, true);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { sync(m, r, false); }
    // Copies the items and colours into the pane and then asks for a repaint, since setting plain
    // fields does not cause one. The two child slots are mounted into their boxes, whose content
    // is set again only on the first pass or when the reconciler reports a change.
    void sync(Mounted& m, Reconciler& r, bool first) {
        const auto& p = m.props<NavigationViewProps>();
        auto st = std::static_pointer_cast<NavState>(m.state);
        const Theme& theme = r.theme();
        fill(st->titleBar, toQColor(theme.appBarBackground));
        setForeground(st->titleBar, toQColor(theme.appBarForeground));
        fill(st->pane, QColor(0xF3, 0xF3, 0xF3));
        st->pane->items = p.items;
        st->pane->selected = p.selected;
        st->pane->iconSize = p.iconSize;
        st->pane->accent = toQColor(theme.primaryDark);
        st->pane->selectedBackground = toQColor(theme.primaryLight);
        st->pane->textStyle = {.size = 14};
        // The selected item stands out by its background, its bar and its colour; its label keeps
        // the regular weight, so the first screen opens no second face of the page font.
        st->pane->selectedTextStyle = {.size = 14};
        st->pane->setFixedWidth(px(p.paneWidth));
        st->pane->update();
        const auto& kids = m.node().children;
        if (r.sync(m.children[0], kids[0], st->titleBox) || first) {
            st->titleBox->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        }
        if (r.sync(m.children[1], kids[1], st->bodyBox) || first) {
            st->bodyBox->setChild(m.children[1] ? m.children[1]->widget : nullptr);
        }
    }
};

class BottomTabBarRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = makeItems(parent, ItemsWidget::Style::tabBar, m);
        w->setFixedHeight(56);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m.widget = w;
        // update finds the widget through m.widget, so this call has to come after the assignment.
        update(m, m.node(), r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        const auto& p = m.props<BottomTabBarProps>();
        auto* w = static_cast<ItemsWidget*>(m.widget);
        w->items = p.items;
        // An index outside the items highlights none of them, as painting only compares it with
        // each position.
        w->selected = p.currentIndex;
        w->accent = toQColor(p.selectedColor.value_or(r.theme().primary));
        w->background = toQColor(p.background.value_or(colors::white));
        w->update();
    }
};

struct ToggleState {
    std::shared_ptr<SelectionController> controller;
    // 0 means no listener is registered.
    int listener = 0;
    // Ends the subscription with the state. The shared pointer keeps the controller alive until
    // then.
    ~ToggleState() {
        if (controller && listener) controller->removeListener(listener);
    }
};

class ToggleTabsRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = makeItems(parent, ItemsWidget::Style::toggle, m);
        w->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        m.widget = w;
        m.state = std::make_shared<ToggleState>();
        update(m, m.node(), r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        const auto& p = m.props<ToggleTabsProps>();
        auto* w = static_cast<ItemsWidget*>(m.widget);
        auto st = std::static_pointer_cast<ToggleState>(m.state);
        // Compared by identity: an update with the same controller keeps its listener, and another
        // one moves the subscription over.
        if (st->controller != p.controller) {
            if (st->controller && st->listener) st->controller->removeListener(st->listener);
            st->controller = p.controller;
            // The controller is captured as a plain pointer, since a shared one stored in its own
            // listener would keep it alive for good. The widget pointer is valid because the
            // listener is removed on unmount.
            st->listener = p.controller ? p.controller->addListener([w, c = p.controller.get()] {
                w->selected = c->index();
                w->update();
            })
                                        : 0;
        }
        w->items.clear();
        for (auto& l : p.labels) w->items.push_back({"", l});
        // With a controller, its index decides and the selected prop is ignored.
        w->selected = p.controller ? p.controller->index() : p.selected;
        w->textStyle = p.style;
        w->selectedTextStyle = p.selectedStyle;
        w->accent = toQColor(r.theme().primary);
        w->selectedBackground = toQColor(p.selectedBackground.value_or(colors::transparent));
        w->setFixedHeight(40);
        // New labels or fonts change the width hint, which under the Maximum policy is also the
        // upper limit, so the parent layout has to ask for it again.
        w->updateGeometry();
        w->update();
    }
    // Dropping the state runs its destructor, which removes the listener that points at the
    // widget.
    void unmount(Mounted& m) override { m.state.reset(); }
};

// ---- page view ----
// Children are the pages; m.children[i] is the mounted page i (or empty while not built).

// Takes the drags and horizontal wheel turns that the pages leave to it: a drag of more than
// kSwipeDistance to the left shows the next page, to the right the previous one.
class PageViewWidget : public QWidget {
  public:
    using QWidget::QWidget;
    static constexpr int kSwipeDistance = 60;
    bool swipeable = true;
    std::function<void(int step)> onSwipe;

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        // A press that is not taken goes to the base class, which passes it on to the parent. The
        // same holds for the release and wheel events below.
        if (!swipeable || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        pressedAt_ = e->position();
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (!pressedAt_ || e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
        const QPointF moved = e->position() - *pressedAt_;
        pressedAt_.reset();
        // The drag must be longer than the limit and more sideways than up or down. A move of
        // (-80, 30) shows the next page, while (-80, 100) and (-60, 0) do nothing.
        if (std::abs(moved.x()) > kSwipeDistance && std::abs(moved.x()) > std::abs(moved.y())) {
            swipe(moved.x() < 0 ? 1 : -1);
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        const int dx = e->angleDelta().x();
        if (!swipeable || dx == 0 || std::abs(dx) < std::abs(e->angleDelta().y())) return QWidget::wheelEvent(e);
        // Small turns add up: four events of 30 make one page. The sum then starts again from 0,
        // so a single event of 240 also turns just one page.
        wheel_ += dx;
        // One page per notch (120), whichever way the wheel turns.
        if (std::abs(wheel_) >= 120) {
            swipe(wheel_ < 0 ? 1 : -1);
            wheel_ = 0;
        }
        e->accept();
    }

  private:
    void swipe(int step) {
        if (auto f = onSwipe) f(step);
    }
    std::optional<QPointF> pressedAt_;
    int wheel_ = 0;
};

struct PageViewState {
    std::shared_ptr<PageController> controller;
    // -1 until the first page is shown, which is how show tells the first display from a change.
    int shown = -1;
    ~PageViewState() {
        // Unbinds on destruction if unmount has not done so; unmount clears the pointer, so it is
        // not done twice.
        if (controller) controller->unbind();
    }
};

class PageViewRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new PageViewWidget(parent);
        w->onSwipe = [&m, &r](int step) {
            const int n = static_cast<int>(m.node().children.size());
            // There is no wrapping round: a swipe past the first or last page falls outside the
            // range and is dropped.
            const int page = current(m) + step;
            if (page >= 0 && page < n) show(m, r, page, true);
        };
        auto* stack = new QStackedLayout(w);
        stack->setContentsMargins(0, 0, 0, 0);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        m.widget = w;
        m.state = std::make_shared<PageViewState>();
        m.children.resize(m.node().children.size());
        sync(m, r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { sync(m, r); }
    void unmount(Mounted& m) override {
        auto st = std::static_pointer_cast<PageViewState>(m.state);
        // The bound callback refers to this Mounted, so it must be gone before the Mounted is.
        if (st->controller) st->controller->unbind();
        st->controller.reset();
    }

    // The controller's page comes first, otherwise the page last shown, or 0 at the start. The
    // result is limited to the pages there are: page 5 of 3 becomes 2. With no pages it is -1,
    // which show ignores; clamp would not be valid with an upper bound below the lower one.
    static int current(Mounted& m) {
        const auto& p = m.props<PageViewProps>();
        auto st = std::static_pointer_cast<PageViewState>(m.state);
        int page = p.controller ? p.controller->page() : std::max(0, st->shown);
        int n = static_cast<int>(m.node().children.size());
        return n == 0 ? -1 : std::clamp(page, 0, n - 1);
    }

    // Looks at the page's outermost node only, so a keepAlive deeper inside a page does not count.
    // An empty element is ruled out before its node is read.
    static bool keptAlive(const Element& e) { return !e.isEmpty() && e.node()->kind == kinds::keepAlive; }

    // Binds the controller, fits the slots to the page count, syncs the pages that should exist
    // and shows the current one. The slots must match the count first, because the loop and show
    // use one index for kids and m.children.
    static void sync(Mounted& m, Reconciler& r) {
        const auto& p = m.props<PageViewProps>();
        auto st = std::static_pointer_cast<PageViewState>(m.state);
        static_cast<PageViewWidget*>(m.widget)->swipeable = p.scrollable;
        if (st->controller != p.controller) {
            // The old controller is unbound before the new one is bound, so it can no longer turn
            // pages in this view.
            if (st->controller) st->controller->unbind();
            st->controller = p.controller;
            if (p.controller) {
                p.controller->bind([&m, &r](int page, int) { show(m, r, page, true); });
            }
        }
        const auto& kids = m.node().children;
        // Pages beyond the new count go.
        while (m.children.size() > kids.size()) {
            r.destroy(m.children.back());
            m.children.pop_back();
        }
        // After the loop above this can only add slots, which start empty.
        m.children.resize(kids.size());
        int page = current(m);
        for (size_t i = 0; i < kids.size(); ++i) {
            // A kept page counts only once it is mounted, so pages not yet visited are not built
            // here. With page 0 current and page 2 kept from an earlier visit, 0 and 2 are synced
            // and the others go.
            bool wanted = static_cast<int>(i) == page || (m.children[i] && keptAlive(kids[i]));
            if (!wanted) {
                r.destroy(m.children[i]);
                continue;
            }
            if (r.sync(m.children[i], kids[i], m.widget) && m.children[i]) {
                static_cast<QStackedLayout*>(m.widget->layout())->addWidget(m.children[i]->widget);
            }
        }
        // A page change that comes from an update is not reported to the node's handler, though
        // the controller still hears of it.
        show(m, r, page, false);
    }

    // Mounts the page if needed, makes it current, drops the pages that are not kept, and then
    // tells the listeners. With report false the node's handler is left out.
    static void show(Mounted& m, Reconciler& r, int page, bool report) {
        const auto& kids = m.node().children;
        if (page < 0 || page >= static_cast<int>(kids.size())) return;
        auto st = std::static_pointer_cast<PageViewState>(m.state);
        auto* stack = static_cast<QStackedLayout*>(m.widget->layout());
        if (!m.children[page]) {
            m.children[page] = r.mount(kids[page], m.widget);
            if (m.children[page]) stack->addWidget(m.children[page]->widget);
        }
        // The switch comes before the old page is dropped; otherwise the stack would lose its
        // current widget and pick another for itself.
        if (m.children[page]) stack->setCurrentWidget(m.children[page]->widget);
        bool changed = st->shown != page;
        int before = st->shown;
        // Set before the callbacks below, so one that asks for this same page again finds it shown
        // and sets off no second report.
        st->shown = page;
        // Pages that are not kept alive are dropped once they are off screen.
        for (size_t i = 0; i < m.children.size(); ++i) {
            if (static_cast<int>(i) != page && m.children[i] && !keptAlive(kids[i])) r.destroy(m.children[i]);
        }
        // The very first page is shown silently. A swipe from 0 to 1 calls pageShown(1) and then
        // the node's handler with 1.
        if (changed && before >= 0) {
            if (auto& c = m.props<PageViewProps>().controller) c->pageShown(page);
            if (report) {
                if (auto f = m.node().changed) f(Value(static_cast<std::int64_t>(page)));
            }
        }
    }
};

const KindRegistration pageKinds[] = {
    {kinds::appBar, std::make_unique<AppBarRenderer>()},
    {kinds::scaffold, std::make_unique<ScaffoldRenderer>()},
    {kinds::navigationView, std::make_unique<NavigationViewRenderer>()},
    {kinds::bottomTabBar, std::make_unique<BottomTabBarRenderer>()},
    {kinds::toggleTabs, std::make_unique<ToggleTabsRenderer>()},
    {kinds::pageView, std::make_unique<PageViewRenderer>()},
};

}  // namespace
}  // namespace ui::qt
