// The progress circle kind: a track ring and an arc over it, painted.

#include "ui/core/progress.h"
#include "ui/qt/kind_renderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ui::qt {
namespace {

class ProgressCircleWidget : public QWidget {
  public:
    using QWidget::QWidget;
    ProgressCircleProps props;
    QColor color;

    QSize sizeHint() const override { return {40, 40}; }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double stroke = std::max(props.strokeWidth, 0.0);
        const double side = std::min(width(), height()) - stroke;
        if (side <= 0) return;
        const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
        QPen pen(toQColor(props.trackColor), stroke);
        p.setPen(pen);
        p.drawEllipse(ring);
        const double value = std::clamp(std::isfinite(props.value) ? props.value : 0.0, 0.0, 1.0);
        if (value <= 0) return;
        pen.setColor(color);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        p.drawArc(ring, 90 * 16, -static_cast<int>(std::lround(value * 360 * 16)));
    }
};

class ProgressCircleRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new ProgressCircleWidget(parent);
        // It grows into the box it is put in, but does not claim free space (a sized box around it
        // stays that size where a column centres it).
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m.widget = w;
        apply(m, r);
        return w;
    }
    void update(Mounted& m, const Node& old, Reconciler& r) override {
        if (old.get<ProgressCircleProps>() == m.props<ProgressCircleProps>()) return;
        apply(m, r);
    }
    void apply(Mounted& m, Reconciler& r) {
        auto* w = static_cast<ProgressCircleWidget*>(m.widget);
        w->props = m.props<ProgressCircleProps>();
        w->color = toQColor(w->props.color ? *w->props.color : r.theme().primary);
        w->update();
    }
};

const KindRegistration progressKind(kinds::progressCircle, std::make_unique<ProgressCircleRenderer>());

}  // namespace
}  // namespace ui::qt
