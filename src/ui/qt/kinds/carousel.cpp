// The carousel kind: pages that advance on a timer with a sliding transition, page indicators
// and previous/next arrows painted over them. A transition moves the two page widgets themselves
// (their pictures are already decoded at the shown size), so nothing is grabbed or copied; the
// timer runs only while the carousel is on screen, and between advances nothing runs at all.
// Only the pages in view are shown, so only their pictures are held decoded: a page that comes in
// is shown out of view first, and slides in once its pictures are decoded.

#include "ui/core/carousel.h"
#include "ui/core/icons.h"
#include "ui/qt/icons.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace ui::qt {
namespace {

class CarouselWidget;

// Indicators and arrows, above the pages. It is painted again for every frame of a transition,
// since the pages move beneath it, so the arrows are drawn once into pictures and only copied
// from then on: filling their antialiased discs anew costs more than the whole frame otherwise.
class CarouselOverlay : public QWidget {
  public:
    explicit CarouselOverlay(CarouselWidget* carousel);
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    QRectF arrowRect(bool next) const { return QRectF(next ? width() - 44 : 8, height() / 2.0 - 18, 36, 36); }
    // The arrow, drawn at the screen's pixel ratio (drawn anew when that changes).
    const QImage& arrow(bool next);
    CarouselWidget* carousel;
    QImage arrows[2];
};

class CarouselWidget : public QWidget {
  public:
    explicit CarouselWidget(QWidget* parent) : QWidget(parent) {
        overlay = new CarouselOverlay(this);
        timer.setSingleShot(false);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { go(shown + 1); });
        QObject::connect(&Pictures::instance(), &Pictures::settled, this, [this] {
            if (waiting) slide();
        });
        animation.setStartValue(0.0);
        animation.setEndValue(1.0);
        QObject::connect(&animation, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant&) { placePages(); });
        QObject::connect(&animation, &QVariantAnimation::finished, this, [this] {
            leaving = -1;
            placePages();
        });
    }

    CarouselProps props;
    std::vector<QWidget*> pages;
    CarouselOverlay* overlay;
    QTimer timer;
    QVariantAnimation animation;
    int direction = 1;
    int shown = 0;
    int leaving = -1;  // the page sliding out while a transition runs
    bool waiting = false;  // the transition waits for the pictures of the page coming in
    // Between its show and hide events: isVisible() stays true while the window is minimised.
    bool onScreen = false;
    std::function<void()> onTap;

    int count() const { return static_cast<int>(pages.size()); }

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
        animation.stop();
        leaving = props.transitionMs > 0 && onScreen ? shown : -1;
        shown = index;
        // Shown out of view, the page has its pictures decoded; it slides in once they are.
        waiting = leaving >= 0;
        placePages();
        if (waiting && !Pictures::instance().decoding()) slide();
        overlay->update();
        restartTimer();
    }
    void slide() {
        waiting = false;
        animation.setDuration(props.transitionMs);
        animation.start();
    }

    // The shown page fills the carousel; during a transition the leaving one slides out beside
    // it. The others are hidden, just outside, at full size.
    void placePages() {
        const int w = width();
        const double t = leaving < 0 ? 1.0 : waiting ? 0.0 : animation.currentValue().toDouble();
        const int shift = px(t * w * direction);
        for (int i = 0; i < count(); ++i) {
            QWidget* page = pages[i];
            if (!page) continue;
            int x = w;
            if (i == shown) x = leaving >= 0 ? direction * w - shift : 0;
            if (i == leaving) x = -shift;
            page->setGeometry(x, 0, w, height());
            page->setVisible(i == shown || i == leaving);
        }
        overlay->raise();
    }

    void restartTimer() {
        if (props.autoPlayIntervalMs > 0 && count() > 1 && onScreen) {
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
        placePages();
    }
    // Nothing advances unseen: the timer and a running transition stop when the carousel is
    // hidden (a page covers it, the window is minimised) and start again when it shows.
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        onScreen = true;
        restartTimer();
    }
    void hideEvent(QHideEvent* e) override {
        QWidget::hideEvent(e);
        onScreen = false;
        timer.stop();
        if (leaving >= 0) {
            animation.stop();
            leaving = -1;
            waiting = false;
            placePages();
        }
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
        for (bool next : {false, true}) p.drawImage(arrowRect(next).topLeft(), arrow(next));
    }
}

const QImage& CarouselOverlay::arrow(bool next) {
    QImage& image = arrows[next ? 1 : 0];
    const qreal ratio = devicePixelRatioF();
    if (!image.isNull() && image.devicePixelRatio() == ratio) return image;
    const QRectF disc(0, 0, 36, 36);
    image = QImage((disc.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(disc);
    paintIcon(p, next ? icons::arrowForward : icons::arrowBack, disc.adjusted(6, 6, -6, -6), Qt::white);
    return image;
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
            w->pages.clear();
            for (auto& child : m.children) {
                if (child) w->pages.push_back(child->widget);
            }
            w->animation.stop();
            w->leaving = -1;
            w->waiting = false;
            timer(w, true);
        } else if (timing) {
            timer(w, true);
        }
        w->shown = std::clamp(w->shown, 0, std::max(0, w->count() - 1));
        w->placePages();
        if (p.width) w->setFixedWidth(px(*p.width));
        if (p.height) w->setFixedHeight(px(*p.height));
        w->setSizePolicy(p.width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                         p.height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
        w->overlay->update();
    }
    static void timer(CarouselWidget* w, bool restart) {
        if (restart) w->restartTimer();
    }
};

const KindRegistration carouselKind(kinds::carousel, std::make_unique<CarouselRenderer>());

}  // namespace
}  // namespace ui::qt
