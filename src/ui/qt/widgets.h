#pragma once

// Building blocks of the kind renderers: small layouts and widgets that lay out and paint the way
// the element kinds describe.

#include "ui/core/style.h"

#include <QLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace ui::qt {

Qt::Alignment toQt(Alignment a);

// Lays out one widget: it fills the space (less the margins), or sits at its preferred size at
// `alignment` (a child of a set size larger than the space lies at `alignment` past its edges).
class SingleLayout : public QLayout {
  public:
    explicit SingleLayout(QWidget* parent = nullptr);
    ~SingleLayout() override;

    void setWidget(QWidget* w);  // nullptr: empty
    QWidget* widget() const;
    void setChildAlignment(std::optional<Qt::Alignment> a);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return item_ ? 1 : 0; }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;

  private:
    QLayoutItem* item_ = nullptr;
    std::optional<Qt::Alignment> align_;
};

// Lines of widgets that wrap over as many lines as needed.
class FlowLayout : public QLayout {
  public:
    FlowLayout(QWidget* parent, double spacing, double runSpacing);
    ~FlowLayout() override;
    void setSpacings(double spacing, double runSpacing);
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return {}; }

  private:
    int place(const QRect& rect, bool apply) const;
    std::vector<QLayoutItem*> items_;
    double spacing_, runSpacing_;
};

// A widget with one child in a SingleLayout, painting a decoration (colour, border, radius,
// gradient) inside its margin.
class BoxWidget : public QWidget {
  public:
    explicit BoxWidget(QWidget* parent);
    SingleLayout* box() const { return layout_; }
    void setChild(QWidget* child) { layout_->setWidget(child); }
    void setDecoration(const Decoration& d, EdgeInsets margin, double elevation = 0);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    SingleLayout* layout_;
    Decoration decoration_;
    EdgeInsets margin_;
    double elevation_ = 0;
    bool paints_ = false;
};

// A box that reacts to taps (buttons, gesture detectors, tappable cards).
class TapArea : public BoxWidget {
    Q_OBJECT
  public:
    enum class Look { plain, flat, raised, round };
    explicit TapArea(QWidget* parent, Look look = Look::plain);
    void setLook(Look look, QColor fill);
    // None of them set: the area is disabled (buttons look disabled; gestures pass nothing).
    std::function<void()> onTap, onDoubleTap, onLongPress;
    void setTappable(bool tappable);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

  private:
    Look look_;
    QColor fill_;
    bool hover_ = false;
    bool pressed_ = false;
    bool longFired_ = false;
    int longTimer_ = 0;
};

// A scrolling kind that can scroll its content further than its end by some room: a scaffold gives
// its scrolling body the room its floating button takes, so that the last row can come out from
// under the button.
class RoomBelowContent {
  public:
    virtual void setRoomBelow(int pixels) = 0;

  protected:
    ~RoomBelowContent() = default;
};

// A widget that answers a back request itself while it shows something of its own that is closed
// before the page is left (the PDF viewer's open bookmark panel). The root view offers each back
// request to the shown ones of the top page before it asks the page.
class TakesBackRequests {
  public:
    virtual ~TakesBackRequests();
    // Whether it took the request: it closed what it showed, and the request ends there.
    virtual bool takeBackRequest() = 0;
};

// Sets a widget's text colour (QPalette::WindowText and ButtonText) for it and its children.
void setForeground(QWidget* w, QColor c);

}  // namespace ui::qt
