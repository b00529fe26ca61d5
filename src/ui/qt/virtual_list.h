#pragma once

#include "ui/core/lists.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/widgets.h"

#include <QAbstractScrollArea>

#include <map>
#include <memory>
#include <vector>

namespace ui::qt {

class ScrollBinding;

// A scrolling list that builds only the rows in view. Rows are measured as they are built; rows not
// yet seen count with the average height so far (or the fixed row height when one is given).
class VirtualList : public QAbstractScrollArea, public RoomBelowContent {
    Q_OBJECT

  public:
    VirtualList(Reconciler& r, QWidget* parent);
    ~VirtualList() override;

    void setProps(const ListViewProps& props);
    // Room below the last row and the bottom padding.
    void setRoomBelow(int pixels) override;
    void clear();
    // Rows that exist as widgets now.
    int mountedRows() const { return static_cast<int>(rows_.size()); }
    QSize sizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* e) override;

  private:
    void arrange();
    int heightOf(int i) const;
    int estimate() const;
    int measure(int i, QWidget* w, int width);

    Reconciler& r_;
    ListViewProps props_;
    std::map<int, std::unique_ptr<Mounted>> rows_;
    std::vector<int> heights_;
    long measuredTotal_ = 0;
    int measuredCount_ = 0;
    int anchor_ = 0;   // first row in view at the last arrangement
    int anchorY_ = 0;  // and its top
    int roomBelow_ = 0;
    bool arranging_ = false;
    bool arrangeQueued_ = false;
    std::unique_ptr<ScrollBinding> binding_;
};

}  // namespace ui::qt
