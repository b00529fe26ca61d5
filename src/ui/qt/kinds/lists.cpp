// List view (virtual: only the rows in view exist as widgets) and grid.

#include "ui/core/lists.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/scrolling.h"
#include "ui/qt/virtual_list.h"
#include "ui/qt/widgets.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace ui::qt {

namespace {

// Turns list and grid nodes into Qt widgets and registers one renderer for either kind. A
// scrollable vertical list is handed to a VirtualList, which takes the props from there on; other
// lists build all their rows at once into a box layout. The grid mounts its children into a layout
// that works out cell sizes from the available width. On a refill of a plain list or grid,
// m.children is brought up to date first, and the layout is then emptied and filled from it. Both
// refills find their layout through the mounted widget, so that has to be set before they run.
class ListRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        const auto& p = m.props<ListViewProps>();
        if (p.scrollable && p.axis == Axis::vertical) {
            auto* list = new VirtualList(r, parent);
            m.widget = list;
            list->setProps(p);
            return list;
        }
        // A short list inside another scrolling view: every row, one after the other.
        auto* w = new QWidget(parent);
        auto* layout =
            new QBoxLayout(p.axis == Axis::vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, w);
        layout->setSpacing(0);
        layout->setContentsMargins(px(p.padding.left), px(p.padding.top), px(p.padding.right),
                                   px(p.padding.bottom));
        // refill falls back on m.widget while m.state is empty, so this must be set first. A
        // scroll area takes its place only once the rows are in.
        m.widget = w;
        refill(m, r);
        if (p.axis == Axis::horizontal && p.scrollable) {
            auto* area = new QScrollArea(parent);
            area->setFrameShape(QFrame::NoFrame);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setWidgetResizable(true);
            area->setWidget(w);
            // m.widget now names the scroll area, so the row widget is remembered here. Otherwise
            // later refills would look for the box layout on the area.
            m.state = std::make_shared<QWidget*>(w);
            m.widget = area;
        }
        return m.widget;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        const auto& p = m.props<ListViewProps>();
        if (auto* list = dynamic_cast<VirtualList*>(m.widget)) {
            list->setProps(p);
            return;
        }
        refill(m, r);
    }
    void unmount(Mounted& m) override {
        // The rows of a virtual list are not in m.children, so the list is told to clear them
        // itself.
        if (auto* list = dynamic_cast<VirtualList*>(m.widget)) list->clear();
    }
    // Builds an element for each index below count and syncs them with m.children. When syncList
    // returns false, the layout stays as it is.
    void refill(Mounted& m, Reconciler& r) {
        const auto& p = m.props<ListViewProps>();
        QWidget* inner = m.state ? *std::static_pointer_cast<QWidget*>(m.state) : m.widget;
        std::vector<Element> rows;
        rows.reserve(p.count);
        for (int i = 0; i < p.count; ++i) rows.push_back(p.builder(i));
        if (!r.syncList(m.children, rows, inner)) return;
        // Deleting a layout item leaves its widget alive, so rows can be taken out and added again
        // in the new order.
        auto* layout = static_cast<QBoxLayout*>(inner->layout());
        while (QLayoutItem* item = layout->takeAt(0)) delete item;
        for (auto& c : m.children) {
            if (c) layout->addWidget(c->widget);
        }
        // Takes up spare room at the end, so a few rows stay together at the start. The loop above
        // removes it before the next fill.
        layout->addStretch(1);
    }
};

class GridLayout : public QLayout {
  public:
    using QLayout::QLayout;
    ~GridLayout() override {
        for (auto* i : items) delete i;
    }
    std::vector<QLayoutItem*> items;
    GridProps props;

    void addItem(QLayoutItem* item) override { items.push_back(item); }
    QLayoutItem* itemAt(int i) const override { return i >= 0 && i < count() ? items[i] : nullptr; }
    // The caller owns the returned item. Null past the end is what stops the emptying loop in
    // refill.
    QLayoutItem* takeAt(int i) override {
        if (i < 0 || i >= count()) return nullptr;
        QLayoutItem* item = items[i];
        items.erase(items.begin() + i);
        return item;
    }
    int count() const override { return static_cast<int>(items.size()); }
    QSize sizeHint() const override { return QSize(300, heightForWidth(300)); }
    QSize minimumSize() const override { return QSize(0, 0); }
    bool hasHeightForWidth() const override { return true; }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    // Width 320, padding 10 on both sides, 3 columns and spacing 9 give (320 - 20 - 18) / 3 = 94.
    // A width too small for padding and gaps gives 0, not a negative cell.
    double cellWidth(int width) const {
        double inner =
            width - props.padding.left - props.padding.right - (props.columns - 1) * props.crossAxisSpacing;
        return std::max(0.0, inner / props.columns);
    }
    // Rounds up: 7 items in 3 columns give 9 / 3 = 3 rows, and no items give 0. columns must not
    // be 0.
    int rows() const { return (count() + props.columns - 1) / props.columns; }
    // As tall as the aspect ratio makes a cell, and never less than its tallest child needs at the
    // cell's width: in a narrow window a tile's label was pressed into its icon.
    double cellHeight(double cellWidth) const {
        double height = cellWidth / std::max(0.01, props.childAspectRatio);
        // Rounded down, so a child's height is never asked for at more than the cell's width.
        const int width = static_cast<int>(cellWidth);
        for (QLayoutItem* item : items) {
            // Hidden children do not raise the row height, though setGeometry still counts their
            // cell.
            if (item->isEmpty()) continue;
            height = std::max<double>(
                height, item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height());
        }
        return height;
    }
    // Three rows of 50 with spacing 8 and padding 10 above and below give 20 + 150 + 16 = 186. The
    // max keeps an empty grid from subtracting a gap.
    int heightForWidth(int width) const override {
        double cell = cellHeight(cellWidth(width));
        int n = rows();
        return px(props.padding.top + props.padding.bottom + n * cell +
                  std::max(0, n - 1) * props.mainAxisSpacing);
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        double cw = cellWidth(r.width());
        double ch = cellHeight(cw);
        for (int i = 0; i < count(); ++i) {
            int row = i / props.columns, col = i % props.columns;
            double x = r.x() + props.padding.left + col * (cw + props.crossAxisSpacing);
            double y = r.y() + props.padding.top + row * (ch + props.mainAxisSpacing);
            // The edges are converted, not the width and height, so neighbours without spacing
            // share an edge and rounding leaves no gap or overlap.
            items[i]->setGeometry(QRect(px(x), px(y), px(x + cw) - px(x), px(y + ch) - px(y)));
        }
    }
};

class GridRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new QWidget(parent);
        auto* grid = new GridLayout(w);
        // Padding is counted from props in the grid's own arithmetic, so the layout's margins stay
        // zero.
        grid->setContentsMargins(0, 0, 0, 0);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        w->setSizePolicy(policy);
        m.widget = w;
        for (const Element& e : m.node().children) m.children.push_back(r.mount(e, w));
        refill(m);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override {
        bool changed = r.syncList(m.children, m.node().children, m.widget);
        auto* grid = static_cast<GridLayout*>(m.widget->layout());
        grid->props.columns = m.props<GridProps>().columns;
        if (changed) refill(m);
        grid->invalidate();
    }
    void refill(Mounted& m) {
        auto* grid = static_cast<GridLayout*>(m.widget->layout());
        const auto& p = m.props<GridProps>();
        grid->props.columns = p.columns;
        grid->props.childAspectRatio = p.childAspectRatio;
        grid->props.mainAxisSpacing = p.mainAxisSpacing;
        grid->props.crossAxisSpacing = p.crossAxisSpacing;
        grid->props.padding = p.padding;
        while (QLayoutItem* item = grid->takeAt(0)) delete item;
        for (auto& c : m.children) {
            if (c) grid->addWidget(c->widget);
        }
    }
};

// One renderer object serves all mounts of its kind, so data for a single mount belongs in
// Mounted, not in the renderer.
const KindRegistration listKinds[] = {
    {kinds::listView, std::make_unique<ListRenderer>()},
    {kinds::grid, std::make_unique<GridRenderer>()},
};

}  // namespace
}  // namespace ui::qt
