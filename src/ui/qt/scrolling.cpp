/*
 * Carries positions both ways: bar moves reach the controller through report(), and the controller
 * moves the bar through the callback bind() gives it. The controller's kept offset waits in
 * pending_ and is retried at each range change. Until it is reached nothing is reported, so a
 * clamped position can't overwrite it.
 */
#include "ui/qt/scrolling.h"

#include <QPropertyAnimation>

namespace ui::qt {

ScrollBinding::ScrollBinding(QScrollBar* bar) : bar_(bar) {}

ScrollBinding::~ScrollBinding() {
    // Both connections capture this but hang on the bar, which may live longer, so they are cut
    // here.
    bind(nullptr);
}

void ScrollBinding::report() {
    if (!controller_ || !bar_ || restoring_) return;
    if (pending_ > 0) return;  // not yet where the controller says we are
    controller_->scrolled(bar_->value(), bar_->maximum());
}

void ScrollBinding::restore() {
    if (!bar_ || pending_ <= 0) return;
    // Keeps the valueChanged handler from taking this move for the user's and dropping pending_.
    restoring_ = true;
    bar_->setValue(static_cast<int>(pending_));
    restoring_ = false;
    // With 500 pending and a maximum of 200, the bar stops at 200 and 500 stays pending until the
    // range reaches it.
    if (bar_->maximum() >= pending_) pending_ = 0;
}

void ScrollBinding::bind(std::shared_ptr<ScrollController> controller) {
    if (controller == controller_) return;
    if (controller_) controller_->unbind();
    QObject::disconnect(valueConn_);
    QObject::disconnect(rangeConn_);
    controller_ = std::move(controller);
    if (!controller_ || !bar_) return;
    QScrollBar* bar = bar_;
    valueConn_ = QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] {
        if (!restoring_) pending_ = 0;  // the user (or the controller) moved it
        report();
    });
    rangeConn_ = QObject::connect(bar, &QScrollBar::rangeChanged, bar, [this] {
        restore();
        report();
    });
    controller_->bind([bar = QPointer<QScrollBar>(bar)](double offset, int durationMs) {
        if (!bar) return;
        int target = static_cast<int>(offset);
        if (durationMs <= 0) {
            bar->setValue(target);
            return;
        }
        auto* anim = new QPropertyAnimation(bar, "value", bar);
        anim->setDuration(durationMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(target);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    });
    // A view that comes back (a rebuilt page, a kept-alive pane) returns to the kept position.
    pending_ = controller_->offset();
    restore();
    report();
}

}  // namespace ui::qt
