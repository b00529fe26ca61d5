// The carousel kind: pages in a stack that advance on a timer with a sliding transition, page
// indicators and previous/next arrows painted over them.

#include "ui/core/carousel.h"
#include "ui/core/icons.h"
#include "ui/qt/icons.h"
#include "ui/qt/kind_renderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace ui::qt {
namespace {

int px(double v) {
    return static_cast<int>(std::lround(v));
}

class CarouselWidget;

// Indicators, arrows and the sliding pictures of a transition, above the pages.
class CarouselOverlay : public QWidget {
  public:
    explicit CarouselOverlay(CarouselWidget* carousel);
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QRectF arrowRect(bool next) const { return QRectF(next ? width() - 44 : 8, height() / 2.0 - 18, 36, 36); }
    CarouselWidget* carousel;
};

class CarouselWidget : public QWidget {
  public:
    explicit CarouselWidget(QWidget* parent) : QWidget(parent) {
        stack = new QStackedLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setStackingMode(QStackedLayout::StackOne);
        overlay = new CarouselOverlay(this);
        timer.setSingleShot(false);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { go(shown + 1); });
        animation.setStartValue(0.0);
        animation.setEndValue(1.0);
        QObject::connect(&animation, &QVariantAnimation::valueChanged, overlay,
                         [this](const QVariant&) { overlay->update(); });
        QObject::connect(&animation, &QVariantAnimation::finished, this, [this] {
            from = QPixmap();
            to = QPixmap();
            overlay->setAttribute(Qt::WA_TransparentForMouseEvents, false);
            overlay->update();
        });
    }

    CarouselProps props;
    QStackedLayout* stack;
    CarouselOverlay* overlay;
    QTimer timer;
    QVariantAnimation animation;
    QPixmap from, to;
    int direction = 1;
    int shown = 0;
    std::function<void()> onTap;

    int count() const { return stack->count(); }

    // Shows page `index` (wrapping when the carousel loops), sliding from the current one.
    void go(int index) {
        int n = count();
        if (n == 0) return;
        if (props.loop) {
            index = ((index % n) + n) % n;
        } else if (index < 0 || index >= n) {
            return;
        }
        if (index == shown) return;
        direction = index > shown || (props.loop && shown == n - 1 && index == 0) ? 1 : -1;
        if (props.loop && shown == 0 && index == n - 1) direction = -1;
        QWidget* current = stack->widget(shown);
        QWidget* next = stack->widget(index);
        if (props.transitionMs > 0 && current && next && isVisible()) {
            next->resize(size());
            from = current->grab();
            to = next->grab();
            animation.stop();
            animation.setDuration(props.transitionMs);
            animation.start();
        }
        shown = index;
        stack->setCurrentIndex(index);
        overlay->raise();
        overlay->update();
        restartTimer();
    }

    void restartTimer() {
        if (props.autoPlayIntervalMs > 0 && count() > 1) {
            timer.start(props.autoPlayIntervalMs);
        } else {
            timer.stop();
        }
    }

    QSize sizeHint() const override {
        return QSize(px(props.width.value_or(400)), px(props.height.value_or(200)));
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        overlay->setGeometry(rect());
        overlay->raise();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap) {
            auto f = onTap;
            f();
        }
    }
};

CarouselOverlay::CarouselOverlay(CarouselWidget* c) : QWidget(c), carousel(c) {
    setMouseTracking(true);
}

void CarouselOverlay::mouseReleaseEvent(QMouseEvent* e) {
    const CarouselProps& p = carousel->props;
    if (p.showArrows && carousel->count() > 1) {
        for (bool next : {false, true}) {
            if (arrowRect(next).contains(e->position())) {
                carousel->go(carousel->shown + (next ? 1 : -1));
                return;
            }
        }
    }
    e->ignore();  // reaches the carousel: a tap on the pages
}

void CarouselOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const CarouselProps& props = carousel->props;
    if (carousel->animation.state() == QAbstractAnimation::Running && !carousel->from.isNull()) {
        double t = carousel->animation.currentValue().toDouble();
        double w = width();
        double shift = t * w * carousel->direction;
        p.drawPixmap(QPointF(-shift, 0), carousel->from);
        p.drawPixmap(QPointF(carousel->direction * w - shift, 0), carousel->to);
    }
    int n = carousel->count();
    if (props.showIndicators && n > 1) {
        double gap = 4;
        double total = n * props.indicatorWidth + (n - 1) * gap;
        double x = (width() - total) / 2;
        double y = height() - 16 - props.indicatorHeight;
        for (int i = 0; i < n; ++i) {
            p.fillRect(
                QRectF(x + i * (props.indicatorWidth + gap), y, props.indicatorWidth, props.indicatorHeight),
                toQColor(i == carousel->shown ? props.activeColor : props.indicatorColor));
        }
    }
    if (props.showArrows && n > 1) {
        for (bool next : {false, true}) {
            QRectF r = arrowRect(next);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawEllipse(r);
            paintIcon(p, next ? icons::arrowForward : icons::arrowBack, r.adjusted(6, 6, -6, -6), Qt::white);
        }
    }
}

class CarouselRenderer : public KindRenderer {
    QWidget* create(Mounted& m, Reconciler& r, QWidget* parent) override {
        auto* w = new CarouselWidget(parent);
        w->setCursor(Qt::PointingHandCursor);
        m.widget = w;
        w->onTap = [&m] {
            if (auto f = m.node().tapped) f();
        };
        sync(m, r);
        return w;
    }
    void update(Mounted& m, const Node&, Reconciler& r) override { sync(m, r); }
    void unmount(Mounted& m) override {
        auto* w = static_cast<CarouselWidget*>(m.widget);
        w->timer.stop();
        w->animation.stop();
    }

    static void sync(Mounted& m, Reconciler& r) {
        auto* w = static_cast<CarouselWidget*>(m.widget);
        const auto& p = m.props<CarouselProps>();
        const bool timing = w->props.autoPlayIntervalMs != p.autoPlayIntervalMs;
        w->props = p;
        if (r.syncList(m.children, m.node().children, w)) {
            while (w->stack->count() > 0) w->stack->removeWidget(w->stack->widget(0));
            for (auto& child : m.children) {
                if (child) w->stack->addWidget(child->widget);
            }
            timer(w, true);
        } else if (timing) {
            timer(w, true);
        }
        w->shown = std::clamp(w->shown, 0, std::max(0, w->count() - 1));
        if (w->count() > 0) w->stack->setCurrentIndex(w->shown);
        if (p.width) w->setFixedWidth(px(*p.width));
        if (p.height) w->setFixedHeight(px(*p.height));
        w->setSizePolicy(p.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                         p.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        w->overlay->raise();
        w->overlay->update();
    }
    static void timer(CarouselWidget* w, bool restart) {
        if (restart) w->restartTimer();
    }
};

const KindRegistration reg(kinds::carousel, std::make_unique<CarouselRenderer>());

}  // namespace
}  // namespace ui::qt
