/*
 * Places and paints the small layouts and widgets that the kind renderers build on. Both layouts
 * own their layout items but not the widgets inside them, and answer Qt's size questions before
 * setGeometry() puts the children in place. BoxWidget paints its decoration beneath the child;
 * TapArea adds a button look on top and turns mouse, key and timer events into calls of its
 * handlers. A press sets pressed_, and the release, the pointer's leaving and the long-press timer
 * go by that flag. Handlers run last and from a copy, because they may replace the very function
 * that is running.
 */
#include "ui/qt/widgets.h"

#include "ui/qt/kind_renderer.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace ui::qt {

Qt::Alignment toQt(Alignment a) {
    switch (a) {
        case Alignment::topLeft:
            return Qt::AlignLeft | Qt::AlignTop;
        case Alignment::topCenter:
            return Qt::AlignHCenter | Qt::AlignTop;
        case Alignment::topRight:
            return Qt::AlignRight | Qt::AlignTop;
        case Alignment::centerLeft:
            return Qt::AlignLeft | Qt::AlignVCenter;
        case Alignment::center:
            return Qt::AlignCenter;
        case Alignment::centerRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::bottomLeft:
            return Qt::AlignLeft | Qt::AlignBottom;
        case Alignment::bottomCenter:
            return Qt::AlignHCenter | Qt::AlignBottom;
        case Alignment::bottomRight:
            return Qt::AlignRight | Qt::AlignBottom;
    }
    // Reached only by a value outside the enumerators; it is then centred.
    return Qt::AlignCenter;
}

// ---- SingleLayout ----

SingleLayout::SingleLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
}

// QLayout leaves its items to the subclass. Deleting a QWidgetItem does not delete its widget,
// which stays with its Qt parent.
SingleLayout::~SingleLayout() {
    delete item_;
}

// Swaps the child. The old widget is only let go: it is neither hidden nor deleted here, so
// whoever made it has to do that. Passing the present child again changes nothing, not even the
// layout's validity.
void SingleLayout::setWidget(QWidget* w) {
    if (widget() == w) return;
    delete item_;
    item_ = nullptr;
    if (w) {
        // Must come before the item is stored: it takes the widget out of any layout that still
        // manages it and gives it this layout's parent.
        addChildWidget(w);
        item_ = new QWidgetItem(w);
        // A child added to a parent that is already visible stays hidden until it is shown.
        w->show();
    }
    invalidate();
}

QWidget* SingleLayout::widget() const {
    return item_ ? item_->widget() : nullptr;
}

// No value means that the child fills the space; a value means that it keeps its preferred size
// and is placed.
void SingleLayout::setChildAlignment(std::optional<Qt::Alignment> a) {
    if (align_ == a) return;
    align_ = a;
    invalidate();
}

void SingleLayout::addItem(QLayoutItem* item) {
    delete item_;
    item_ = item;
}

QLayoutItem* SingleLayout::itemAt(int index) const {
    return index == 0 ? item_ : nullptr;
}

// Hands the item to the caller, who must delete it; clearing item_ keeps the destructor from
// deleting it a second time.
QLayoutItem* SingleLayout::takeAt(int index) {
    if (index != 0 || !item_) return nullptr;
    QLayoutItem* i = item_;
    item_ = nullptr;
    return i;
}

static QSize marginsSize(const QLayout* l) {
    QMargins m = l->contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

// An item whose widget is hidden counts as empty, so it takes no room beyond the margins.
QSize SingleLayout::sizeHint() const {
    QSize s = item_ && !item_->isEmpty() ? item_->sizeHint() : QSize(0, 0);
    return s + marginsSize(this);
}

QSize SingleLayout::minimumSize() const {
    QSize s = item_ && !item_->isEmpty() ? item_->minimumSize() : QSize(0, 0);
    // An aligned child is never laid out wider than its hint just to fill, so its minimum is
    // capped by the hint: a minimum of 120 with a hint of 80 gives 80. Without an item the cap is
    // QSize(-1, -1), which the expansion lifts back to 0 by 0.
    if (align_) s = QSize(0, 0).expandedTo(s.boundedTo(item_ ? item_->sizeHint() : QSize()));
    return s + marginsSize(this);
}

void SingleLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    if (!item_) return;
    QRect r = rect.marginsRemoved(contentsMargins());
    if (!align_) {
        item_->setGeometry(r);
        return;
    }
    QSize hint = item_->sizeHint();
    int w = std::min(hint.width(), r.width());
    if (item_->expandingDirections() & Qt::Horizontal) w = r.width();
    // Asked only once the width is final, as wrapping text gets taller when narrower: a hint 200
    // wide in a room of 100 needs its height for 100.
    int h = item_->hasHeightForWidth() ? item_->heightForWidth(w) : hint.height();
    if (item_->expandingDirections() & Qt::Vertical) h = r.height();
    h = std::min(h, r.height());
    // A child of a set size larger than the room keeps it (the widget would take it anyway), and
    // then lies where its alignment puts it, past the room's edges: centred, it is cut evenly at
    // both ends rather than all at its end.
    if (const QWidget* child = item_->widget()) {
        // With a minimum width of 140 in a room of 100, w goes from 100 back to 140, and centring
        // starts the child at -20, so 20 pixels are cut at each end.
        w = std::max(w, child->minimumWidth());
        h = std::max(h, child->minimumHeight());
    }
    // The fixed direction keeps left as left even when the application runs right to left.
    item_->setGeometry(QStyle::alignedRect(Qt::LeftToRight, *align_, QSize(w, h), r));
}

bool SingleLayout::hasHeightForWidth() const {
    return item_ && item_->hasHeightForWidth();
}

// Needs an item; hasHeightForWidth() is false without one. The child is asked for the width inside
// the margins, held at 0 or more, and the margins' height is added back.
int SingleLayout::heightForWidth(int width) const {
    QSize m = marginsSize(this);
    return item_->heightForWidth(std::max(0, width - m.width())) + m.height();
}

Qt::Orientations SingleLayout::expandingDirections() const {
    return item_ ? item_->expandingDirections() : Qt::Orientations();
}

// ---- FlowLayout ----

FlowLayout::FlowLayout(QWidget* parent, double spacing, double runSpacing)
    : QLayout(parent), spacing_(spacing), runSpacing_(runSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    for (auto* i : items_) delete i;
}

void FlowLayout::setSpacings(double spacing, double runSpacing) {
    spacing_ = spacing;
    runSpacing_ = runSpacing;
    invalidate();
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.push_back(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* i = items_[index];
    items_.erase(items_.begin() + index);
    return i;
}

// The preferred size is everything on one line. Each item adds a spacing and the last one is taken
// off again: widths 40 and 60 with spacing 8 give 48 + 68 - 8 = 108. The outer maximum keeps an
// empty layout from going negative.
QSize FlowLayout::sizeHint() const {
    int w = 0, h = 0;
    for (auto* i : items_) {
        QSize s = i->sizeHint();
        w += s.width() + static_cast<int>(spacing_);
        h = std::max(h, s.height());
    }
    return QSize(std::max(0, w - static_cast<int>(spacing_)), h) + marginsSize(this);
}

// Since lines wrap, the layout can shrink to its largest single item.
QSize FlowLayout::minimumSize() const {
    QSize s;
    for (auto* i : items_) s = s.expandedTo(i->minimumSize());
    return s + marginsSize(this);
}

int FlowLayout::heightForWidth(int width) const {
    return place(QRect(0, 0, width, 0), false);
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

// Walks the items line by line and returns the total height, margins included. With apply false
// nothing moves, so heightForWidth() and setGeometry() break lines at the same places.
int FlowLayout::place(const QRect& rect, bool apply) const {
    QRect r = rect.marginsRemoved(contentsMargins());
    int x = r.x(), y = r.y(), lineHeight = 0;
    for (auto* i : items_) {
        QSize s = i->sizeHint().boundedTo(QSize(r.width(), QWIDGETSIZE_MAX));
        // The first item of a line never wraps, or an empty line would precede it. QRect::right()
        // is the last pixel inside, hence the + 1: in a width of 100 with spacing 10, items of 40,
        // 40 and 30 start at 0, 50 and 100, and the third wraps.
        if (x > r.x() && x + s.width() > r.right() + 1) {
            x = r.x();
            y += lineHeight + static_cast<int>(runSpacing_);
            lineHeight = 0;
        }
        if (apply) i->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + static_cast<int>(spacing_);
        lineHeight = std::max(lineHeight, s.height());
    }
    QMargins m = contentsMargins();
    // y already includes the top margin, so only the bottom one is added.
    return y + lineHeight - rect.y() + m.bottom();
}

// ---- BoxWidget ----

BoxWidget::BoxWidget(QWidget* parent) : QWidget(parent), layout_(new SingleLayout(this)) {}

void BoxWidget::setDecoration(const Decoration& d, EdgeInsets margin, double elevation) {
    decoration_ = d;
    margin_ = margin;
    elevation_ = elevation;
    // Settled once here, so that undecorated boxes leave paintEvent() at once.
    paints_ = d.color || d.gradient || d.border.any() || elevation > 0;
    update();
}

static QPainterPath boxPath(const QRectF& r, double radius) {
    QPainterPath p;
    if (radius > 0) {
        p.addRoundedRect(r, radius, radius);
    } else {
        p.addRect(r);
    }
    return p;
}

void BoxWidget::paintEvent(QPaintEvent*) {
    if (!paints_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(rect()).adjusted(margin_.left, margin_.top, -margin_.right, -margin_.bottom);
    if (elevation_ > 0) {
        for (int i = 1; i <= 3; ++i) {
            // 18 / i is a whole-number division, giving 18, 9 and 6 for the three layers.
            // Elevation 2 keeps these values, and 4 or more doubles them to 36, 18 and 12.
            QColor shadow(0, 0, 0, static_cast<int>(18 / i * std::min(elevation_, 4.0) / 2));
            p.fillPath(boxPath(r.adjusted(-i * 0.5, -i * 0.2, i * 0.5, i * 1.0), decoration_.radius + i),
                       shadow);
        }
    }
    QPainterPath path = boxPath(r, decoration_.radius);
    if (decoration_.gradient && !decoration_.gradient->colors.empty()) {
        const Gradient& g = *decoration_.gradient;
        QLinearGradient lg = g.vertical ? QLinearGradient(r.topLeft(), r.bottomLeft())
                                        : QLinearGradient(r.topLeft(), r.topRight());
        for (size_t i = 0; i < g.colors.size(); ++i) {
            // Colours without a stop are spread by index: three of them land at 0, 0.5 and 1. A
            // single colour goes to 0, which avoids dividing by zero.
            double stop = i < g.stops.size()
                              ? g.stops[i]
                              : (g.colors.size() == 1 ? 0.0 : double(i) / (g.colors.size() - 1));
            lg.setColorAt(stop, toQColor(g.colors[i]));
        }
        p.fillPath(path, lg);
    } else if (decoration_.color) {
        p.fillPath(path, toQColor(*decoration_.color));
    } else if (elevation_ > 0) {
        // The shadow layers also cover the inside of the box, so a raised box without a fill of
        // its own needs one to hide them.
        p.fillPath(path, Qt::white);
    }
    const Border& b = decoration_.border;
    if (!b.any()) return;
    if (b.left && b.left == b.top && b.top == b.right && b.right == b.bottom) {
        double w = b.left->width;
        p.setPen(QPen(toQColor(b.left->color), w));
        // A pen is centred on its path, so moving in by half the width keeps the whole stroke
        // inside the box.
        p.drawPath(boxPath(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), decoration_.radius));
        return;
    }
    // Sides that differ are drawn as straight bars that ignore the radius. Left and right come
    // last and so own the corners.
    auto side = [&](const std::optional<BorderSide>& s, QRectF line) {
        if (s) p.fillRect(line, toQColor(s->color));
    };
    side(b.top, QRectF(r.left(), r.top(), r.width(), b.top ? b.top->width : 0));
    side(b.bottom, QRectF(r.left(), r.bottom() - (b.bottom ? b.bottom->width : 0), r.width(),
                          b.bottom ? b.bottom->width : 0));
    side(b.left, QRectF(r.left(), r.top(), b.left ? b.left->width : 0, r.height()));
    side(b.right, QRectF(r.right() - (b.right ? b.right->width : 0), r.top(), b.right ? b.right->width : 0,
                         r.height()));
}

// ---- TapArea ----

TapArea::TapArea(QWidget* parent, Look look) : BoxWidget(parent), look_(look) {
    setTappable(false);
}

void TapArea::setLook(Look look, QColor fill) {
    look_ = look;
    fill_ = fill;
    update();
}

// Changes only the cursor and the focus policy; whether a press counts depends on the handlers. A
// plain area's focus policy is left alone.
void TapArea::setTappable(bool tappable) {
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (look_ != Look::plain) setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    update();
}

void TapArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !(onTap || onLongPress || onDoubleTap)) {
        // Not ours: an enclosing gesture area may want it.
        e->ignore();
        return;
    }
    pressed_ = true;
    longFired_ = false;
    if (onLongPress) longTimer_ = startTimer(500);
    update();
}

void TapArea::timerEvent(QTimerEvent* e) {
    if (e->timerId() != longTimer_) return;
    killTimer(longTimer_);
    longTimer_ = 0;
    // leaveEvent() clears pressed_ without stopping the timer, so a timer that ends with nothing
    // pressed does nothing. longFired_ then keeps the release from counting as a tap too.
    if (pressed_ && onLongPress) {
        longFired_ = true;
        auto f = onLongPress;
        f();
    }
}

void TapArea::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressed_) {
        e->ignore();
        return;
    }
    pressed_ = false;
    if (longTimer_) killTimer(longTimer_), longTimer_ = 0;
    update();
    // Letting go outside the area cancels the tap.
    if (!longFired_ && rect().contains(e->position().toPoint()) && onTap) {
        auto f = onTap;  // the handler may rebuild this area
        f();
    }
}

// Qt sends the second press of a quick pair here instead of to mousePressEvent(). Without a
// double-tap handler it is passed on as a press, so that two fast taps both count. With one, onTap
// has already run for the first release.
void TapArea::mouseDoubleClickEvent(QMouseEvent* e) {
    if (onDoubleTap) {
        auto f = onDoubleTap;
        f();
    } else {
        mousePressEvent(e);
    }
}

void TapArea::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap) {
        auto f = onTap;
        f();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TapArea::enterEvent(QEnterEvent*) {
    hover_ = true;
    if (look_ != Look::plain) update();
}

void TapArea::leaveEvent(QEvent*) {
    hover_ = false;
    pressed_ = false;
    if (look_ != Look::plain) update();
}

void TapArea::paintEvent(QPaintEvent* e) {
    BoxWidget::paintEvent(e);
    if (look_ == Look::plain) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    bool enabled = static_cast<bool>(onTap);
    QColor fill = fill_;
    if (look_ == Look::flat) {
        // A flat button has no face of its own, only a tint in the text colour while hovered or
        // pressed.
        if (!enabled || !(hover_ || pressed_)) return;
        QColor c = palette().color(QPalette::ButtonText);
        c.setAlpha(pressed_ ? 50 : 24);
        p.fillPath(boxPath(r, 4), c);
        return;
    }
    if (!enabled)
        fill = QColor(0xE0, 0xE0, 0xE0);
    else if (pressed_)
        fill = fill.darker(120);
    else if (hover_)
        fill = fill.lighter(110);
    if (look_ == Look::round) {
        for (int i = 1; i <= 3; ++i)
            p.setBrush(QColor(0, 0, 0, 20 / i)), p.setPen(Qt::NoPen),
                p.drawEllipse(r.adjusted(-i * 0.5, i * 0.5, i * 0.5, i * 1.5));
        p.setBrush(fill);
        p.drawEllipse(r.adjusted(2, 1, -2, -3));
    } else {
        p.fillPath(boxPath(r.adjusted(0, 1, 0, 0), 4), QColor(0, 0, 0, 40));
        // The face stops one pixel above the shadow's lower edge, leaving a thin dark strip
        // beneath it.
        p.fillPath(boxPath(r.adjusted(0, 0, 0, -1), 4), fill);
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 0, 0, 60), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 3, 3);
    }
}

// Out of line: the one copy of its type that the viewer libraries' widgets are cast against.
TakesBackRequests::~TakesBackRequests() = default;

// Starts from the widget's present palette, so other roles stay. No colour group is named, so the
// disabled state gets the colour too. ButtonText also tints flat tap areas.
void setForeground(QWidget* w, QColor c) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

}  // namespace ui::qt
