// Layout kinds: row, column, stack, positioned, padding, sized box, expanded, align, wrap, scroll
// view, container, card, divider, gesture detector, keep-alive, empty.

#include "ui/core/layout.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/scrolling.h"
#include "ui/qt/widgets.h"

#include <QBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ui::qt {
namespace {

// Builds Qt widgets for layout nodes: a renderer's create makes the widget for a node, and update
// brings that same widget into line with the next node. Renderers for one child share SingleChild,
// which mounts and syncs slot 0 and leaves the node's properties to apply. Those for several
// children mount or sync them through the Reconciler into m.children, where a slot may be null,
// and then refill a Qt layout from that list. The renderers keep no data about a node themselves:
// what must last between calls lives in the widget, its layout or m.state. The table at the end
// ties kinds to renderers.
QMargins toMargins(const EdgeInsets& e) {
    return QMargins(px(e.left), px(e.top), px(e.right), px(e.bottom));
}

// ---- single-child kinds ----

// A box with child slot 0; `apply` sets it up from the node.
class SingleChild : public KindRenderer {
  public:
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        BoxWidget* box = make(parent);
        // Set before apply runs, because the apply overrides reach the box through m.widget.
        m.widget = box;
        // Slot 0 exists even when the node has no child, so update can index it without a check.
        m.children.resize(1);
        // A null old node tells apply that the widget is new; ExpandedRenderer depends on this.
        apply(m, nullptr, r);
        if (!m.node().children.empty()) {
            m.children[0] = r.mount(m.node().children[0], box);
            box->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        }
        return box;
    }
    void update(Mounted& m, const Node& old, Reconciler& r) override {
        auto* box = static_cast<BoxWidget*>(m.widget);
        apply(m, &old, r);
        // A node without children yields an empty Element, so a child that appears or goes away
        // takes the same path through sync as one that stays. The box is given its child again
        // only when sync returns true.
        Element child = m.node().children.empty() ? Element() : m.node().children[0];
        if (r.sync(m.children[0], child, box)) box->setChild(m.children[0] ? m.children[0]->widget : nullptr);
    }

  protected:
    // An override decides the real type of m.widget, and the apply of the same renderer casts to
    // that type, so the two must be changed together: CardRenderer and GestureRenderer make a
    // TapArea and cast to one.
    virtual BoxWidget* make(QWidget* parent) { return new BoxWidget(parent); }
    // Runs once on creation and again on each update of the same widget. An override must
    // therefore also clear what an earlier node set and this one leaves out.
    virtual void apply(Mounted& m, const Node* old, Reconciler& r) = 0;
};

class PaddingRenderer : public SingleChild {
    void apply(Mounted& m, const Node*, Reconciler&) override {
        m.widget->layout()->setContentsMargins(toMargins(m.props<EdgeInsets>()));
    }
};

// Fixes the axes that have a value and frees the others. Fixing a width sets both its minimum and
// maximum, so the other branch must reset both, or a widget whose node dropped its width would
// stay at the old one. With a width of 40 and no height, the horizontal policy becomes Fixed and
// the vertical one stays as in base.
void setFixed(QWidget* w, std::optional<double> width, std::optional<double> height, QSizePolicy base) {
    QSizePolicy policy = base;
    if (width) {
        w->setFixedWidth(px(*width));
        policy.setHorizontalPolicy(QSizePolicy::Fixed);
    } else {
        w->setMinimumWidth(0);
        w->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    if (height) {
        w->setFixedHeight(px(*height));
        policy.setVerticalPolicy(QSizePolicy::Fixed);
    } else {
        w->setMinimumHeight(0);
        w->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    w->setSizePolicy(policy);
}

class SizedBoxRenderer : public SingleChild {
    void apply(Mounted& m, const Node*, Reconciler&) override {
        const auto& p = m.props<SizedBoxProps>();
        setFixed(m.widget, p.width, p.height, QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    }
};

class EmptyRenderer : public KindRenderer {
    QWidget* create(Mounted&, Reconciler&, QWidget* parent) override {
        auto* w = new QWidget(parent);
        // The node still gets a real widget, one that takes up no room. It reads no properties, so
        // update has nothing to do.
        w->setFixedSize(0, 0);
        return w;
    }
    void update(Mounted&, const Node&, Reconciler&) override {}
};

class ExpandedRenderer : public SingleChild {
    void apply(Mounted& m, const Node* old, Reconciler&) override {
        // A row or column narrows this to its own axis when it lays the child out.
        if (!old) m.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
};

class PassRenderer : public SingleChild {
    void apply(Mounted&, const Node*, Reconciler&) override {}
};

class AlignRenderer : public SingleChild {
    void apply(Mounted& m, const Node*, Reconciler&) override {
        static_cast<BoxWidget*>(m.widget)->box()->setChildAlignment(toQt(m.props<AlignProps>().alignment));
        // Expanding sideways gives the box spare width in which the child can be aligned; the
        // height stays at what the child prefers.
        m.widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
};

// The box applies no position itself. StackRenderer::refill reads PositionedProps from this
// child's node and StackLayout places the box by them.
class PositionedRenderer : public PassRenderer {};

class ContainerRenderer : public SingleChild {
    void apply(Mounted& m, const Node*, Reconciler&) override {
        const auto& p = m.props<ContainerProps>();
        auto* box = static_cast<BoxWidget*>(m.widget);
        box->setDecoration(p.decoration, p.margin);
        // The child is inset by margin and padding together: a margin of 8 and a padding of 12
        // keep it px(8) + px(12) from each edge of the widget. The decoration is given the margin
        // on its own.
        QMargins inner = toMargins(p.margin) + toMargins(p.padding);
        box->box()->setContentsMargins(inner);
        if (p.alignment) {
            box->box()->setChildAlignment(toQt(*p.alignment));
        } else {
            // Clears an alignment left by an earlier node, since the box is reused across updates.
            box->box()->setChildAlignment(std::nullopt);
        }
        // The given width leaves out the margin, while the widget includes it: width 100 with
        // margins of 8 left and right fixes the widget at px(116). Padding is not added, so it is
        // taken out of the 100.
        auto w = p.width ? std::optional<double>(*p.width + p.margin.left + p.margin.right) : std::nullopt;
        auto h = p.height ? std::optional<double>(*p.height + p.margin.top + p.margin.bottom) : std::nullopt;
        // An aligned container asks for spare width so that there is room to align in. A given
        // width still wins, as setFixed then replaces the horizontal policy with Fixed.
        QSizePolicy base(p.alignment ? QSizePolicy::Expanding : QSizePolicy::Preferred,
                         QSizePolicy::Preferred);
        setFixed(box, w, h, base);
    }
};

class CardRenderer : public SingleChild {
    BoxWidget* make(QWidget* parent) override { return new TapArea(parent); }
    void apply(Mounted& m, const Node*, Reconciler&) override {
        const auto& p = m.props<CardProps>();
        auto* area = static_cast<TapArea*>(m.widget);
        Decoration d;
        d.color = p.color.value_or(colors::white);
        d.radius = p.radius;
        area->setDecoration(d, p.margin, p.elevation);
        area->box()->setContentsMargins(toMargins(p.margin));
        // Replaced on each apply, so a tap runs the callback of the current node and not one kept
        // from an earlier node.
        area->onTap = m.node().tapped;
        area->setTappable(static_cast<bool>(m.node().tapped));
    }
};

class GestureRenderer : public SingleChild {
    BoxWidget* make(QWidget* parent) override { return new TapArea(parent); }
    void apply(Mounted& m, const Node*, Reconciler&) override {
        auto* area = static_cast<TapArea*>(m.widget);
        // All three callbacks are overwritten even when empty, which drops any that the previous
        // node had and this one lacks.
        area->onTap = m.node().tapped;
        area->onDoubleTap = m.node().doubleTapped;
        area->onLongPress = m.node().longPressed;
        area->setTappable(static_cast<bool>(m.node().tapped));
    }
};

// ---- divider ----

class DividerWidget : public QWidget {
  public:
    using QWidget::QWidget;
    DividerProps props;
    // Centres the line across the widget and indents it at its start only. A horizontal divider
    // 200 wide and 16 high, with thickness 1 and indent 10, fills a rectangle at x 10, y 7.5 that
    // is 190 long and runs to the right edge.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        double t = props.thickness;
        if (props.vertical) {
            p.fillRect(QRectF((width() - t) / 2, props.indent, t, height() - props.indent),
                       toQColor(props.color));
        } else {
            p.fillRect(QRectF(props.indent, (height() - t) / 2, width() - props.indent, t),
                       toQColor(props.color));
        }
    }
};

class DividerRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler&, QWidget* parent) override {
        auto* w = new DividerWidget(parent);
        apply(m, w);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler&) override {
        apply(m, static_cast<DividerWidget*>(m.widget));
    }
    void apply(Mounted& m, DividerWidget* w) {
        w->props = m.props<DividerProps>();
        // The widget is never thinner than its line: a space of 0 with a thickness of 2 still gets
        // px(2).
        int space = std::max(px(w->props.space), px(w->props.thickness));
        if (w->props.vertical) {
            w->setFixedWidth(space);
            w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        } else {
            w->setFixedHeight(space);
            w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
        // A new colour or indent leaves the size alone, so Qt would not repaint on its own.
        w->update();
    }
};

// ---- row and column ----

struct FlexState {
    // Kept only to compare with the next list. The pointers may belong to widgets that have since
    // been removed, so they must not be dereferenced.
    std::vector<std::pair<QWidget*, int>> placed;  // widget and flex, as laid out
    FlexOptions options;
};

class FlexRenderer : public KindRenderer {
  public:
    explicit FlexRenderer(bool vertical) : vertical_(vertical) {}

    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        auto* layout = new QBoxLayout(vertical_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, w);
        layout->setContentsMargins(0, 0, 0, 0);
        m.widget = w;
        m.state = std::make_shared<FlexState>();
        for (const Element& e : m.node().children) m.children.push_back(r.mount(e, w));
        // Passing true forces the first layout. Otherwise a row with no children and default
        // options would equal the fresh FlexState, and relayout would return before setting the
        // size policy.
        relayout(m, true);
        return w;
    }

    void update(Mounted& m, const Node&, Reconciler& r) override {
        bool changed = r.syncList(m.children, m.node().children, m.widget);
        relayout(m, changed);
    }

  private:
    // Returns 0 for a child that is not flexible and at least 1 for an expanded one, so an
    // expanded child with flex 0 still counts as flexible in relayout.
    static int flexOf(const Mounted* c) {
        if (!c) return 0;
        if (auto* e = c->node().propsIf<ExpandedProps>()) return std::max(1, e->flex);
        return 0;
    }

    // Rebuilds the box layout from scratch out of the mounted children: stretches for the main
    // axis alignment, the widgets with their flex, then the size policy of the row or column
    // itself.
    void relayout(Mounted& m, bool childrenChanged) {
        auto& st = *std::static_pointer_cast<FlexState>(m.state);
        const auto& opt = m.props<FlexOptions>();
        std::vector<std::pair<QWidget*, int>> placed;
        for (auto& c : m.children) {
            if (c) placed.emplace_back(c->widget, flexOf(c.get()));
        }
        // Flex is compared as well as the widgets, because a child can go from flex 1 to 2 while
        // its widget stays and syncList returns false.
        if (!childrenChanged && placed == st.placed && opt == st.options) return;
        st.placed = placed;
        st.options = opt;

        // Deleting the items taken out leaves their widgets alone; these remain children of
        // m.widget and are added again below.
        auto* layout = static_cast<QBoxLayout*>(m.widget->layout());
        while (QLayoutItem* item = layout->takeAt(0)) delete item;
        layout->setSpacing(px(opt.spacing));
        bool anyFlex = false;
        for (auto& [w, f] : placed) anyFlex |= f > 0;
        // Main axis alignment only matters while there is space left over. A flexible child takes
        // that space itself, and with mainAxisMin none is asked for, so in both cases no stretches
        // are added.
        bool stretchOuter = !anyFlex && !opt.mainAxisMin;
        using M = MainAxisAlignment;
        if (stretchOuter && (opt.mainAxis == M::center || opt.mainAxis == M::end ||
                             opt.mainAxis == M::spaceAround || opt.mainAxis == M::spaceEvenly)) {
            layout->addStretch(1);
        }
        // The stretches divide the free space in proportion. For three children and 60 free
        // pixels, leaving spacing aside, spaceAround has stretches 1, 2, 2, 1 and gives 10, 20,
        // 20, 10; spaceEvenly has 1, 1, 1, 1 and gives 15 each; spaceBetween has only the two
        // inner ones, 30 each.
        for (size_t i = 0; i < placed.size(); ++i) {
            auto [w, f] = placed[i];
            if (f > 0) {
                // Expanded takes the free space along the axis only; across it, its child decides.
                w->setSizePolicy(vertical_ ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding)
                                           : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
            }
            if (i > 0 && stretchOuter &&
                (opt.mainAxis == M::spaceBetween || opt.mainAxis == M::spaceAround ||
                 opt.mainAxis == M::spaceEvenly)) {
                layout->addStretch(opt.mainAxis == M::spaceAround ? 2 : 1);
            }
            // crossAlignment reads the widget's size policy, so it has to run after the narrowing
            // above. Before it, an expanded child would count as filling the cross axis and would
            // get no alignment.
            layout->addWidget(w, f, crossAlignment(w, opt.crossAxis));
        }
        // For start, this stretch alone holds the children at the front; for end, only the leading
        // one exists.
        if (stretchOuter && (opt.mainAxis == M::start || opt.mainAxis == M::center ||
                             opt.mainAxis == M::spaceAround || opt.mainAxis == M::spaceEvenly)) {
            layout->addStretch(1);
        }
        // A row or column fills the width (height) it is given across its axis.
        QSizePolicy policy = m.widget->sizePolicy();
        if (vertical_) {
            policy.setHorizontalPolicy(QSizePolicy::Expanding);
            // A column asks for spare height only if a flexible child can use it, whereas a row
            // asks for spare width unless mainAxisMin is set.
            policy.setVerticalPolicy(anyFlex && !opt.mainAxisMin ? QSizePolicy::Expanding
                                                                 : QSizePolicy::Preferred);
        } else {
            policy.setHorizontalPolicy(opt.mainAxisMin ? QSizePolicy::Preferred : QSizePolicy::Expanding);
            policy.setVerticalPolicy(QSizePolicy::Preferred);
        }
        m.widget->setSizePolicy(policy);
    }

    // An empty alignment lets Qt stretch the widget over the whole cross axis; any flag keeps it
    // at its hinted size on that side. Values other than stretch, start and end fall through to
    // the centre.
    Qt::Alignment crossAlignment(QWidget* w, CrossAxisAlignment a) const {
        Qt::Orientation cross = vertical_ ? Qt::Horizontal : Qt::Vertical;
        // A child counts as filling when its own policy expands across the axis or when the layout
        // inside it does. Aligning such a child would shrink it to its hint.
        bool fills = (vertical_ ? (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
                                : (w->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag)) ||
                     (w->layout() && (w->layout()->expandingDirections() & cross));
        if (a == CrossAxisAlignment::stretch || fills) return {};
        if (vertical_) {
            return a == CrossAxisAlignment::start ? Qt::AlignLeft
                   : a == CrossAxisAlignment::end ? Qt::AlignRight
                                                  : Qt::AlignHCenter;
        }
        return a == CrossAxisAlignment::start ? Qt::AlignTop
               : a == CrossAxisAlignment::end ? Qt::AlignBottom
                                              : Qt::AlignVCenter;
    }

    bool vertical_;
};

// ---- wrap ----

class WrapRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        const auto& o = m.props<WrapOptions>();
        // Constructing the layout with w installs it there, which is how refill and update find it
        // through layout().
        new FlowLayout(w, o.spacing, o.runSpacing);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        for (const Element& e : m.node().children) m.children.push_back(r.mount(e, w));
        // The mounted entry gets its widget only once create returns.
        refill(m, w);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        const auto& o = m.props<WrapOptions>();
        auto* flow = static_cast<FlowLayout*>(m.widget->layout());
        flow->setSpacings(o.spacing, o.runSpacing);
        // The flow depends only on the order of the widgets and the spacings set above, so it is
        // refilled only when syncList returns true.
        if (r.syncList(m.children, m.node().children, m.widget)) refill(m, m.widget);
    }
    static void refill(Mounted& m, QWidget* widget) {
        auto* flow = static_cast<FlowLayout*>(widget->layout());
        while (QLayoutItem* item = flow->takeAt(0)) delete item;
        for (auto& c : m.children) {
            if (c) flow->addWidget(c->widget);
        }
    }
};

// ---- stack ----

class StackLayout : public QLayout {
  public:
    struct Entry {
        // Owned by the layout until takeAt hands it to the caller.
        QLayoutItem* item;
        // Empty for a child that the stack fills or aligns by its options; set for one placed by
        // its own offsets.
        std::optional<PositionedProps> pos;
    };
    using QLayout::QLayout;
    ~StackLayout() override {
        for (auto& e : entries) delete e.item;
    }
    std::vector<Entry> entries;
    StackOptions options;

    // addWidget ends up here, so right after it the new entry is the last one.
    // StackRenderer::refill relies on that to set the position on entries.back().
    void addItem(QLayoutItem* item) override { entries.push_back({item, std::nullopt}); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? entries[i].item : nullptr; }
    // Passes ownership to the caller, and returns null past the end, which is what stops the loop
    // that empties the stack.
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count()) return nullptr;
        QLayoutItem* item = entries[i].item;
        entries.erase(entries.begin() + i);
        return item;
    }
    int count() const override { return static_cast<int>(entries.size()); }
    // The hint covers every child. A positioned one reaches to its left or top offset plus its
    // size, so left 10 and width 50 ask for 60; right and bottom offsets do not count.
    QSize sizeHint() const override {
        QSize s(0, 0);
        for (auto& e : entries) {
            if (!e.pos) {
                s = s.expandedTo(e.item->sizeHint());
            } else {
                int w = px(e.pos->left.value_or(0) + e.pos->width.value_or(e.item->sizeHint().width()));
                int h = px(e.pos->top.value_or(0) + e.pos->height.value_or(e.item->sizeHint().height()));
                s = s.expandedTo(QSize(w, h));
            }
        }
        return s;
    }
    // Lets the stack be made smaller than its children, which setGeometry then cuts down to the
    // stack's size unless they are positioned.
    QSize minimumSize() const override { return QSize(0, 0); }
    // A stack is as tall as its tallest child at its width when a child's height follows its
    // width (a grid over a picture).
    bool hasHeightForWidth() const override {
        return std::any_of(entries.begin(), entries.end(),
                           [](const Entry& e) { return !e.pos && e.item->hasHeightForWidth(); });
    }
    // A positioned child counts only if its height is given. At width 300, with a grid that needs
    // 450, a picture hinting 200 and a positioned child at top 20 with height 40, the result is
    // the largest of 450, 200 and 60.
    int heightForWidth(int width) const override {
        int h = 0;
        for (auto& e : entries) {
            if (e.pos) {
                if (e.pos->height) h = std::max(h, px(e.pos->top.value_or(0) + *e.pos->height));
            } else {
                h = std::max(h, e.item->hasHeightForWidth() ? e.item->heightForWidth(width)
                                                            : e.item->sizeHint().height());
            }
        }
        return h;
    }
    Qt::Orientations expandingDirections() const override {
        Qt::Orientations o;
        for (auto& e : entries) {
            if (!e.pos) o |= e.item->expandingDirections();
        }
        return o;
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        for (auto& e : entries) {
            if (!e.pos) {
                if (options.fill) {
                    e.item->setGeometry(r);
                } else {
                    // Without fill a child gets its hinted size, cut to the stack and widened on
                    // axes where it expands, and is then aligned within what remains.
                    QSize s = e.item->sizeHint().boundedTo(r.size());
                    if (e.item->expandingDirections() & Qt::Horizontal) s.setWidth(r.width());
                    if (e.item->expandingDirections() & Qt::Vertical) s.setHeight(r.height());
                    e.item->setGeometry(QStyle::alignedRect(Qt::LeftToRight, toQt(options.alignment), s, r));
                }
                continue;
            }
            const PositionedProps& p = *e.pos;
            QSize hint = e.item->sizeHint();
            // An explicit width wins, then the span between both offsets, then the hint. In a
            // stack 200 wide, left 10 and right 30 give a width of 160 at x 10; right 30 alone
            // with a hint of 50 gives x = 200 - 30 - 50 = 120. Heights work the same way.
            double w = p.width               ? *p.width
                       : (p.left && p.right) ? r.width() - *p.left - *p.right
                                             : hint.width();
            double h = p.height              ? *p.height
                       : (p.top && p.bottom) ? r.height() - *p.top - *p.bottom
                                             : hint.height();
            double x = p.left ? *p.left : p.right ? r.width() - *p.right - w : 0;
            double y = p.top ? *p.top : p.bottom ? r.height() - *p.bottom - h : 0;
            // x and y are relative to the stack, so the origin of r is added.
            e.item->setGeometry(QRect(r.x() + px(x), r.y() + px(y), px(w), px(h)));
        }
    }
};

class StackRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        new StackLayout(w);
        w->layout()->setContentsMargins(0, 0, 0, 0);
        // Needed before refill, which finds the layout through m.widget.
        m.widget = w;
        for (const Element& e : m.node().children) m.children.push_back(r.mount(e, w));
        refill(m);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        r.syncList(m.children, m.node().children, m.widget);
        // Runs whatever syncList returns: the stack's options or a child's offsets can change
        // while the list of widgets stays the same.
        refill(m);
    }
    void refill(Mounted& m) {
        auto* stack = static_cast<StackLayout*>(m.widget->layout());
        stack->options = m.props<StackOptions>();
        while (QLayoutItem* item = stack->takeAt(0)) delete item;
        for (auto& c : m.children) {
            if (!c) continue;
            stack->addWidget(c->widget);
            if (auto* p = c->node().propsIf<PositionedProps>()) stack->entries.back().pos = *p;
        }
        // Later children lie above earlier ones.
        for (auto& c : m.children) {
            if (c) c->widget->raise();
        }
        // The options and positions are plain fields that Qt does not watch, so the layout has to
        // be told that its sizes and placement are out of date.
        stack->invalidate();
    }
};

// ---- scroll view ----

// A scroll area that can be as tall as its content. Qt's asks for its content's size hint once and
// keeps it, so content that wraps (HTML, text, a wrap of chips) asks for its unwrapped height as it
// was when first asked, and a dialog around it was a few lines high. For such content this one asks
// for the height its content takes at its width, and sizes the content itself: always as wide as
// the area less the scroll bar's room, so that the bar coming or going never changes the width the
// content is laid out at (content whose height follows its width would otherwise make the bar come
// and go for ever at the edge, each width calling for the other). Content whose height does not
// follow its width (a form's fields) Qt's own sizing stretches to the area's width.
class ScrollArea : public QScrollArea, public RoomBelowContent {
  public:
    using QScrollArea::QScrollArea;

    // The content's padding, and the room below it.
    void setPadding(QMargins padding) {
        // Padding and the room below are stored apart, so changing one keeps the other;
        // applyPadding adds them up.
        padding_ = padding;
        applyPadding();
    }
    void setRoomBelow(int pixels) override {
        roomBelow_ = pixels;
        applyPadding();
    }

    void setShrinkWrap(bool shrinkWrap) {
        if (shrinkWrap == shrinkWrap_) return;
        shrinkWrap_ = shrinkWrap;
        fit();
    }

    // Asks the content afresh each time when shrink-wrapping and leaves the answer to Qt
    // otherwise. Content hinting 300 wide and 120 high, with a bar of 15 and no frame, gives 315
    // by 120 before the area is first sized.
    QSize sizeHint() const override {
        if (!wraps()) return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        const int height = follows() ? widget()->heightForWidth(contentWidth()) : widget()->sizeHint().height();
        return {widget()->sizeHint().width() + barExtent() + frame, height + frame};
    }
    // Qt's is as tall as a scroll bar with its arrows: a line of content had a band under it.
    QSize minimumSizeHint() const override {
        QSize min = QScrollArea::minimumSizeHint();
        // Only ever lowers Qt's minimum, so tall content can still be squeezed and scrolled.
        if (wraps()) min.setHeight(std::min(min.height(), sizeHint().height()));
        return min;
    }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QScrollArea::resizeEvent(e);
        fit();
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // The content asked to be laid out again: its height may have changed.
        if (o == widget() && e->type() == QEvent::LayoutRequest) fit();
        return QScrollArea::eventFilter(o, e);
    }

  private:
    // Also guards against a missing content widget; contentWidth and the shrink-wrapping part of
    // sizeHint and fit count on that check having been made.
    bool wraps() const { return shrinkWrap_ && widget(); }
    bool follows() const { return wraps() && widget()->hasHeightForWidth(); }
    int barExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }
    int contentWidth() const {
        // Until the area has been given a size, its width() means nothing for the content, so the
        // content's own hint stands in. Afterwards an area 400 wide with no frame and a bar of 15
        // leaves 385.
        if (!testAttribute(Qt::WA_Resized)) return widget()->sizeHint().width();
        return std::max(1, width() - 2 * frameWidth() - barExtent());
    }
    // Lays content whose height follows its width out at that height, and tells the layout around
    // whenever the height asked for changes (also when it changed before the layouts around were
    // first laid out, which then kept what they had first been told).
    void fit() {
        // Only one side may size the content: Qt does while this is true, fit does while it is
        // false. Turning shrink-wrapping off hands the sizing back to Qt.
        const bool resizable = !follows();
        if (widgetResizable() != resizable) setWidgetResizable(resizable);
        if (!wraps()) return;
        if (follows()) {
            const int width = contentWidth();
            const QSize size(width, widget()->heightForWidth(width));
            if (size != widget()->size()) widget()->resize(size);
        }
        const QSize hint = sizeHint();
        // updateGeometry can make the surrounding layout resize this area, which calls fit again.
        // Stopping at an unchanged hint ends that round.
        if (hint == toldHint_) return;
        // Before it is shown, what it tells gets no further than layouts not yet laid out.
        if (isVisible()) toldHint_ = hint;
        updateGeometry();
    }

    void applyPadding() {
        auto* inner = static_cast<BoxWidget*>(widget());
        const QMargins margins = padding_ + QMargins(0, 0, 0, roomBelow_);
        // The padding may be set before there is content, hence the null check. Skipping equal
        // margins avoids a needless layout request, which would come back through eventFilter. A
        // bottom padding of 8 with 200 pixels of room below makes a bottom margin of 208.
        if (inner && inner->box()->contentsMargins() != margins) inner->box()->setContentsMargins(margins);
    }

    bool shrinkWrap_ = false;
    // Starts as an invalid size, so the first real hint differs from it and is passed on.
    QSize toldHint_;
    QMargins padding_;
    int roomBelow_ = 0;
};

class ScrollViewRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        const auto& p = m.props<ScrollViewProps>();
        auto* area = new ScrollArea(parent);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->viewport()->setAutoFillBackground(false);
        bool vertical = p.axis == Axis::vertical;
        area->setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Has no parent until setWidget, which makes the area its owner.
        auto* inner = new BoxWidget(nullptr);
        m.children.resize(1);
        // Counts on the node having an element at index 0, as update does too.
        m.children[0] = r.mount(m.node().children[0], inner);
        inner->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        area->setWidget(inner);
        // Comes after setWidget, because applyPadding writes the margins into the content box.
        area->setPadding(toMargins(p.padding));
        // setWidget paints the content's background; what lies under the area shows through.
        inner->setAutoFillBackground(false);
        m.widget = area;
        m.state = std::make_shared<ScrollBinding>(vertical ? area->verticalScrollBar()
                                                           : area->horizontalScrollBar());
        std::static_pointer_cast<ScrollBinding>(m.state)->bind(p.controller);
        // Comes last: turning it on runs fit, which measures the content with its child and
        // padding in place. A horizontal view does not shrink-wrap.
        area->setShrinkWrap(vertical && p.shrinkWrap);
        return area;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        const auto& p = m.props<ScrollViewProps>();
        auto* area = static_cast<ScrollArea*>(m.widget);
        auto* inner = static_cast<BoxWidget*>(area->widget());
        area->setPadding(toMargins(p.padding));
        if (r.sync(m.children[0], m.node().children[0], inner)) {
            inner->setChild(m.children[0] ? m.children[0]->widget : nullptr);
        }
        // Bound again on each update, since the new node may carry another controller.
        std::static_pointer_cast<ScrollBinding>(m.state)->bind(p.controller);
        area->setShrinkWrap(p.axis == Axis::vertical && p.shrinkWrap);
    }
    void unmount(Mounted& m) override { std::static_pointer_cast<ScrollBinding>(m.state)->bind(nullptr); }
};

// Each entry owns its renderer. Row and column share a class and differ only in the direction
// flag, and a renderer added above takes effect through an entry here.
const KindRegistration layoutKinds[] = {
    {kinds::empty, std::make_unique<EmptyRenderer>()},
    {kinds::row, std::make_unique<FlexRenderer>(false)},
    {kinds::column, std::make_unique<FlexRenderer>(true)},
    {kinds::stack, std::make_unique<StackRenderer>()},
    {kinds::positioned, std::make_unique<PositionedRenderer>()},
    {kinds::padding, std::make_unique<PaddingRenderer>()},
    {kinds::sizedBox, std::make_unique<SizedBoxRenderer>()},
    {kinds::expanded, std::make_unique<ExpandedRenderer>()},
    {kinds::align, std::make_unique<AlignRenderer>()},
    {kinds::wrap, std::make_unique<WrapRenderer>()},
    {kinds::scrollView, std::make_unique<ScrollViewRenderer>()},
    {kinds::container, std::make_unique<ContainerRenderer>()},
    {kinds::card, std::make_unique<CardRenderer>()},
    {kinds::divider, std::make_unique<DividerRenderer>()},
    {kinds::gesture, std::make_unique<GestureRenderer>()},
    {kinds::keepAlive, std::make_unique<PassRenderer>()},
};

}  // namespace
}  // namespace ui::qt
