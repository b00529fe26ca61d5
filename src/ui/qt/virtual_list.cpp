#include "ui/qt/virtual_list.h"

#include "ui/qt/kind_renderer.h"
#include "ui/qt/scrolling.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

namespace ui::qt {

VirtualList::VirtualList(Reconciler& r, QWidget* parent) : QAbstractScrollArea(parent), r_(r) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    binding_ = std::make_unique<ScrollBinding>(verticalScrollBar());
}

VirtualList::~VirtualList() {
    clear();
}

void VirtualList::clear() {
    for (auto& [_, row] : rows_) r_.destroy(row);
    rows_.clear();
}

void VirtualList::setProps(const ListViewProps& props) {
    bool countChanged = props.count != props_.count;
    bool extentChanged = props.itemExtent != props_.itemExtent;
    props_ = props;
    if (extentChanged) {
        heights_.assign(props_.count, -1);
        measuredTotal_ = 0;
        measuredCount_ = 0;
        anchor_ = 0;
    } else if (countChanged) {
        // Rows that stay keep their heights (rows appended below the ones in view must not move
        // them); a row shown again is measured anew anyway.
        heights_.resize(props_.count, -1);
        measuredTotal_ = 0;
        measuredCount_ = 0;
        for (int h : heights_) {
            if (h < 0) continue;
            measuredTotal_ += h;
            ++measuredCount_;
        }
        if (anchor_ >= props_.count) anchor_ = 0;
    }
    // Rows that fell off the end go now.
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it->first >= props_.count) {
            r_.destroy(it->second);
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    // The rows in view are built anew from the new builder and reconciled with what they show.
    for (auto& [i, row] : rows_) {
        if (r_.sync(row, props_.builder(i), viewport()) && row) row->widget->show();
    }
    binding_->bind(props_.controller);
    arrange();
}

void VirtualList::setRoomBelow(int pixels) {
    if (pixels == roomBelow_) return;
    roomBelow_ = pixels;
    arrange();
}

int VirtualList::estimate() const {
    if (props_.itemExtent) return px(*props_.itemExtent);
    return measuredCount_ ? static_cast<int>(measuredTotal_ / measuredCount_) : 48;
}

int VirtualList::heightOf(int i) const {
    if (props_.itemExtent) return px(*props_.itemExtent);
    return heights_[i] >= 0 ? heights_[i] : estimate();
}

int VirtualList::measure(int i, QWidget* w, int width) {
    int h;
    if (props_.itemExtent) {
        h = px(*props_.itemExtent);
    } else {
        h = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
        h = std::max(h, w->minimumSizeHint().height());
        // A row of a set height (a sized container) is that high whatever its content asks for.
        h = std::clamp(h, w->minimumHeight(), w->maximumHeight());
        h = std::max(h, 1);
        if (heights_[i] < 0) {
            measuredTotal_ += h;
            ++measuredCount_;
        } else {
            measuredTotal_ += h - heights_[i];
        }
        heights_[i] = h;
    }
    return h;
}

void VirtualList::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    arrange();
}

void VirtualList::scrollContentsBy(int, int) {
    arrange();
}

bool VirtualList::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::LayoutRequest && !arrangeQueued_) {
        // A row's size changed: measure again once the current work is done.
        arrangeQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                arrangeQueued_ = false;
                arrange();
            },
            Qt::QueuedConnection);
    }
    return QAbstractScrollArea::viewportEvent(e);
}

QSize VirtualList::sizeHint() const {
    return QSize(200, 200);
}

void VirtualList::arrange() {
    if (arranging_) return;
    arranging_ = true;
    const int viewH = viewport()->height();
    const int padTop = px(props_.padding.top), padBottom = px(props_.padding.bottom);
    const int padLeft = px(props_.padding.left), padRight = px(props_.padding.right);
    const int width = std::max(0, viewport()->width() - padLeft - padRight);
    const int offset = verticalScrollBar()->value();

    // The first row in view, walking from the first row of the last arrangement, so the cost
    // follows the distance scrolled, not the row count.
    if (anchor_ >= props_.count) anchor_ = 0, anchorY_ = padTop;
    if (anchor_ == 0) anchorY_ = padTop;
    while (anchor_ > 0 && anchorY_ > offset) anchorY_ -= heightOf(--anchor_);
    while (anchor_ + 1 < props_.count && anchorY_ + heightOf(anchor_) <= offset)
        anchorY_ += heightOf(anchor_++);
    int i = anchor_, y = anchorY_;
    int first = i;
    while (i < props_.count && y < offset + viewH) {
        auto& row = rows_[i];
        if (!row) {
            row = r_.mount(props_.builder(i), viewport());
            if (row) row->widget->show();
        }
        int h = row ? measure(i, row->widget, width) : 0;
        if (row) row->widget->setGeometry(padLeft, y - offset, width, h);
        y += h;
        ++i;
    }
    int last = i;  // one past
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it->first < first || it->first >= last || !it->second) {
            r_.destroy(it->second);
            it = rows_.erase(it);
        } else {
            ++it;
        }
    }
    long total = padTop + padBottom + roomBelow_;
    if (props_.itemExtent) {
        total += static_cast<long>(props_.count) * px(*props_.itemExtent);
    } else {
        total += measuredTotal_ + static_cast<long>(props_.count - measuredCount_) * estimate();
    }
    verticalScrollBar()->setPageStep(viewH);
    verticalScrollBar()->setRange(0, static_cast<int>(std::max<long>(0, total - viewH)));
    arranging_ = false;
    // A shorter range moved the position (the view grew at the end of the list): the rows were
    // placed for the old one.
    if (verticalScrollBar()->value() != offset) arrange();
}

}  // namespace ui::qt
