/*
 * Paints a message or busy box, and short-lived toasts, over the pages. In OverlayLayer, kind_
 * says what is on screen, while loadings_ keeps the busy texts even when a message covers them.
 * When a message goes, by its timer, a click or endMessage(), showBusy() brings back the newest
 * busy text or hides the layer. ToastLayer keeps its toasts oldest first, each with its own timer.
 * Both classes take an entry off their own state before its call-back runs.
 */
#include "ui/qt/layers.h"

#include "ui/qt/icons.h"
#include "ui/qt/kind_renderer.h"
#include "ui/qt/text_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace ui::qt {

OverlayLayer::OverlayLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    messageTimer_.setSingleShot(true);
    connect(&messageTimer_, &QTimer::timeout, this, [this] { finishMessage(); });
    spin_.setInterval(80);
    connect(&spin_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + 30) % 360;
        update();
    });
    hide();
}

Overlay::Loading OverlayLayer::showLoading(const QString& text) {
    const Overlay::Loading loading = loadings_.add(text.toStdString());
    messageTimer_.stop();
    shown_ = nullptr;  // a replaced message's call-back does not run
    showBusy();
    return loading;
}

void OverlayLayer::dismiss(Overlay::Loading loading) {
    if (!loadings_.remove(loading)) return;
    // A message on screen stays; the busy text shown is the newest one left.
    if (kind_ == Kind::loading || kind_ == Kind::none) showBusy();
}

// Leaves messageTimer_ and shown_ as they are: a caller that ends a message stops the timer and
// decides itself whether the call-back runs.
void OverlayLayer::showBusy() {
    look_ = {};
    message_ = 0;
    pressed_ = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (const std::string* busy = loadings_.newest()) {
        kind_ = Kind::loading;
        text_ = QString::fromStdString(*busy);
        spin_.start();
        show();
        raise();
    } else {
        spin_.stop();
        kind_ = Kind::none;
        text_.clear();
        hide();
    }
    update();
}

Overlay::Showing OverlayLayer::showMessage(Kind kind, const QString& text, MessageLook look,
                                           std::function<void()> shown) {
    spin_.stop();
    // Counted up from 1, so 0 stays free for no message and an old handle does not match a newer
    // message.
    message_ = ++lastMessage_;
    kind_ = kind;
    text_ = text;
    look_ = look;
    // A press that began on the previous message must not close this one when it is released.
    pressed_ = false;
    shown_ = std::move(shown);
    // The message takes the mouse: a click closes it and reaches nothing beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    messageTimer_.start(look.duration);
    show();
    raise();
    update();
    return message_;
}

void OverlayLayer::endMessage(Overlay::Showing message) {
    if (message == 0 || message != message_) return;
    messageTimer_.stop();
    shown_ = nullptr;
    showBusy();
}

void OverlayLayer::finishMessage() {
    messageTimer_.stop();
    showBusy();
    // Run last and from a local: the call-back may itself call showMessage(), and the shown_ set
    // there must survive. A moved-from std::function has no specified content, so shown_ is
    // emptied before the call.
    if (auto f = std::move(shown_)) {
        shown_ = nullptr;
        f();
    }
}

void OverlayLayer::mousePressEvent(QMouseEvent* e) {
    pressed_ = true;
    e->accept();
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    // The flag is cleared on each release, closing or not, so a release counts only after a press
    // on the same message.
    if (std::exchange(pressed_, false) && kind_ != Kind::none && kind_ != Kind::loading) finishMessage();
}

void OverlayLayer::mouseDoubleClickEvent(QMouseEvent* e) {
    // The second click of a double click is a press of its own.
    mousePressEvent(e);
}

void OverlayLayer::paintEvent(QPaintEvent*) {
    if (kind_ == Kind::none) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (masked()) p.fillRect(rect(), QColor(0, 0, 0, 128));
    QFont f = uiFont(font(), 14, FontWeight::normal, false);
    QFontMetrics fm(f);
    int textW = std::min(fm.horizontalAdvance(text_), 320);
    QRect textRect =
        fm.boundingRect(QRect(0, 0, std::max(textW, 40), 1000), Qt::TextWordWrap | Qt::AlignHCenter, text_);
    int w = std::max(textRect.width() + 40, 120);
    // 20 above the mark, 40 for the mark, 12 and the text, then 28 below: text 20 high gives 120,
    // no text 88.
    int h = 40 + 40 + (text_.isEmpty() ? 0 : textRect.height() + 12) + 8;
    QRectF box((width() - w) / 2.0, (height() - h) / 2.0, w, h);
    QPainterPath path;
    path.addRoundedRect(box, 8, 8);
    // Opaque: nothing of the page beneath shows through the box.
    p.fillPath(path, QColor(0x33, 0x33, 0x33));
    QRectF mark(box.center().x() - 20, box.top() + 20, 40, 40);
    if (kind_ == Kind::loading) {
        p.setPen(QPen(QColor(255, 255, 255, 70), 4));
        p.drawEllipse(mark.adjusted(4, 4, -4, -4));
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, anticlockwise; the minus sign makes the 100
        // degree arc turn clockwise as angle_ grows.
        p.drawArc(mark.adjusted(4, 4, -4, -4), -angle_ * 16, 100 * 16);
    } else {
        const char* icon = kind_ == Kind::info ? "info" : kind_ == Kind::success ? "success" : "error";
        paintIcon(p, icon, mark, Qt::white);
    }
    p.setPen(Qt::white);
    p.setFont(f);
    p.drawText(QRectF(box.left() + 20, mark.bottom() + 12, w - 40, textRect.height()),
               Qt::TextWordWrap | Qt::AlignHCenter, text_);
}

ToastLayer::ToastLayer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void ToastLayer::add(const Toast& toast) {
    int id = nextId_++;
    toasts_.push_back({toast, id});
    // The id finds the toast again, since positions shift as others go. cancelAll() leaves these
    // timers running, so one may find nothing.
    QTimer::singleShot(duration, this, [this, id] {
        const auto shown = std::find_if(toasts_.begin(), toasts_.end(), [id](const Shown& s) { return s.id == id; });
        if (shown == toasts_.end()) return;
        // Moved out before erase() destroys it, and called last so that it can add toasts.
        const std::function<void()> gone = std::move(shown->toast.gone);
        toasts_.erase(shown);
        update();
        if (gone) gone();
    });
    QWidget::show();
    raise();
    update();
}

void ToastLayer::cancelAll() {
    // Emptied first: a call-back that adds a toast then changes toasts_, not the list walked here.
    std::vector<Shown> cancelled = std::exchange(toasts_, {});
    update();
    for (Shown& s : cancelled) {
        if (s.toast.gone) s.toast.gone();
    }
}

std::vector<Toast> ToastLayer::visible() const {
    std::vector<Toast> out;
    for (auto& s : toasts_) out.push_back(s.toast);
    return out;
}

void ToastLayer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = uiFont(font(), 14, FontWeight::normal, false);
    p.setFont(f);
    QFontMetrics fm(f);
    double bottomY = height() - 64;  // the bottom toasts stack upwards from here
    double centerY = height() / 2.0;
    int centerIndex = 0;
    // Newest first, so at the bottom the newest is lowest. In a layer 800 high, toasts 40 high
    // start at 696, then 648.
    for (auto it = toasts_.rbegin(); it != toasts_.rend(); ++it) {
        const Toast& t = it->toast;
        QString text = QString::fromStdString(t.text);
        QRect tr = fm.boundingRect(QRect(0, 0, std::min(width() - 80, 480), 1000), Qt::TextWordWrap, text);
        double w = tr.width() + 32, h = tr.height() + 20;
        double y;
        if (t.place == ToastPlace::bottom) {
            bottomY -= h;
            y = bottomY;
            bottomY -= 8;
        } else {
            // The newest is centred and older ones go below it: with the same sizes, 380, then
            // 428.
            y = centerY - h / 2 + centerIndex++ * (h + 8);
        }
        QRectF box((width() - w) / 2, y, w, h);
        QPainterPath path;
        // Up to 36 high the ends are half circles; a taller toast gets corners of 12.
        path.addRoundedRect(box, h / 2 > 18 ? 12 : h / 2, h / 2 > 18 ? 12 : h / 2);
        p.fillPath(path, toQColor(t.background));
        p.setPen(Qt::white);
        p.drawText(box.adjusted(16, 10, -16, -10), Qt::TextWordWrap | Qt::AlignCenter, text);
    }
}

}  // namespace ui::qt
