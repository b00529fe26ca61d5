#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace ui::qt {

// The widget of the zoomable picture view. The picture starts whole and centred (never larger
// than its own size); the wheel zooms around the pointer, a drag pans a picture larger than the
// view, a double click zooms in around the pointer and, when zoomed, back to the start.
class PictureViewWidget : public QWidget {
  public:
    explicit PictureViewWidget(QWidget* parent = nullptr);

    // A null picture shows the broken-picture sign. A new picture starts over.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    void setBackground(const QColor& color);
    void setMaxScale(double scale);

    // The picture's size on screen over its own size, and its centre's shift from the view's.
    double scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    double fitScale() const;
    // Where the picture is drawn.
    QRectF pictureRect() const;

    void zoomAt(const QPointF& point, double factor);
    void reset();

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void setScaleAround(const QPointF& point, double scale);
    void clampOffset();
    void updateCursor();
    bool zoomed() const;

    QImage picture_;
    QColor background_ = Qt::black;
    double maxScale_ = 4;
    double scale_ = 1;
    QPointF offset_;
    bool userZoomed_ = false;
    bool dragging_ = false;
    QPointF dragFrom_;
};

}  // namespace ui::qt
