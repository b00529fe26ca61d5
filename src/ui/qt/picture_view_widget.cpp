/*
 * Shows one picture that can be zoomed and panned. Two values place it, scale_ and offset_ (the
 * shift of its centre from the view's), and pictureRect() derives the drawn rectangle from them.
 * Wheel, double click and a lowered limit change the scale through setScaleAround(), which keeps
 * it between the fit and the limit; drags change only offset_. Both then pass through
 * clampOffset(). While userZoomed_ is false, a resize fits the picture anew.
 */
#include "ui/qt/picture_view_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ui::qt {

PictureViewWidget::PictureViewWidget(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt then erases nothing before a paint, so paintEvent() has to fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureViewWidget::setPicture(const QImage& picture) {
    picture_ = picture;
    reset();
}

void PictureViewWidget::setBackground(const QColor& color) {
    background_ = color;
    update();
}

void PictureViewWidget::setMaxScale(double scale) {
    maxScale_ = std::max(scale, 0.01);
    if (scale_ > std::max(maxScale_, fitScale())) setScaleAround(rect().center(), maxScale_);
}

double PictureViewWidget::fitScale() const {
    if (picture_.isNull() || width() <= 0 || height() <= 0) return 1;
    // A 2000 x 1000 picture in an 800 x 600 view gives min(1, 0.4, 0.6) = 0.4.
    return std::min({1.0, double(width()) / picture_.width(), double(height()) / picture_.height()});
}

bool PictureViewWidget::zoomed() const {
    return scale_ > fitScale() * 1.001;
}

QRectF PictureViewWidget::pictureRect() const {
    if (picture_.isNull()) return {};
    const QSizeF size(picture_.width() * scale_, picture_.height() * scale_);
    const QPointF centre = QRectF(rect()).center() + offset_;
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

void PictureViewWidget::reset() {
    userZoomed_ = false;
    scale_ = fitScale();
    offset_ = {};
    updateCursor();
    update();
}

void PictureViewWidget::zoomAt(const QPointF& point, double factor) {
    setScaleAround(point, scale_ * factor);
}

// The point of the picture under `point` stays under it.
void PictureViewWidget::setScaleAround(const QPointF& point, double scale) {
    if (picture_.isNull()) return;
    const double low = fitScale();
    // std::clamp needs low <= high, and the limit may lie below the fit.
    const double high = std::max(low, maxScale_);
    scale = std::clamp(scale, low, high);
    const QPointF centre = QRectF(rect()).center();
    const QPointF fromCentre = point - (centre + offset_);
    // Needs the old scale_, so it comes before the assignment. With centre 400, offset 0, point
    // 500 and scale 1 to 2, the offset is 100 - 100 * 2 = -100: the picture's centre moves to 300,
    // and the spot under the pointer, now 200 from it, stays at 500.
    offset_ = point - centre - fromCentre * (scale / scale_);
    scale_ = scale;
    // Zooming back out to the fit clears the flag, so resizes follow the fit again.
    userZoomed_ = zoomed();
    clampOffset();
    updateCursor();
    update();
}

// A picture narrower (or lower) than the view stays centred; a larger one keeps its edges at or
// beyond the view's.
void PictureViewWidget::clampOffset() {
    const QSizeF size(picture_.width() * scale_, picture_.height() * scale_);
    // A picture 1000 wide in a view 800 wide may shift from -100 to 100.
    const double roomX = std::max(0.0, (size.width() - width()) / 2);
    const double roomY = std::max(0.0, (size.height() - height()) / 2);
    offset_.setX(std::clamp(offset_.x(), -roomX, roomX));
    offset_.setY(std::clamp(offset_.y(), -roomY, roomY));
}

// The open hand needs room to drag: a small picture zoomed but still inside the view gets none.
void PictureViewWidget::updateCursor() {
    if (dragging_) {
        setCursor(Qt::ClosedHandCursor);
    } else if (zoomed() && (pictureRect().width() > width() || pictureRect().height() > height())) {
        setCursor(Qt::OpenHandCursor);
    } else {
        unsetCursor();
    }
}

void PictureViewWidget::resizeEvent(QResizeEvent*) {
    if (!userZoomed_) {
        scale_ = fitScale();
        offset_ = {};
    } else {
        // A grown view can lift the fit above the chosen scale: at scale 0.5, a fit going from 0.4
        // to 0.6 makes it 0.6.
        scale_ = std::max(scale_, fitScale());
        clampOffset();
    }
    updateCursor();
}

void PictureViewWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_);
    if (picture_.isNull()) {
        // The broken-picture sign: a frame torn across.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 3));
        const QRectF frame(width() / 2.0 - 32, height() / 2.0 - 26, 64, 52);
        p.drawRect(frame);
        const QPointF tear[] = {frame.topLeft() + QPointF(0, 30), frame.topLeft() + QPointF(20, 18),
                                frame.topLeft() + QPointF(34, 30), frame.topLeft() + QPointF(46, 20),
                                frame.topRight() + QPointF(0, 28)};
        p.drawPolyline(tear, 5);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, scale_ < 2);
    p.drawImage(pictureRect(), picture_);
}

void PictureViewWidget::wheelEvent(QWheelEvent* event) {
    // One notch of a usual wheel is 120: two notches zoom by 1.44, and equal steps back undo it
    // unless a limit cut in.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0 || picture_.isNull()) {
        event->ignore();
        return;
    }
    zoomAt(event->position(), std::pow(1.2, steps));
    event->accept();
}

void PictureViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragging_ = true;
    dragFrom_ = event->position();
    updateCursor();
}

void PictureViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // Moves by the distance since the last event, so travel past an edge is dropped and the
    // picture follows at once when the pointer turns back.
    offset_ += event->position() - dragFrom_;
    dragFrom_ = event->position();
    clampOffset();
    update();
}

void PictureViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = false;
    updateCursor();
}

void PictureViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (picture_.isNull() || event->button() != Qt::LeftButton) return;
    if (zoomed()) {
        setScaleAround(event->position(), fitScale());
        offset_ = {};
        update();
        return;
    }
    // In to the picture's own size when it is shown smaller, otherwise to twice the size.
    const double fit = fitScale();
    // A fit of 0.3 goes to 1, 0.8 to 1.6 and 1 to 2; setScaleAround() then holds the result to
    // maxScale_.
    setScaleAround(event->position(), fit < 1 ? std::max(1.0, fit * 2) : fit * 2);
}

}  // namespace ui::qt
