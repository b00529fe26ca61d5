#pragma once

// What a picture of the window shows, for the tests that render pages on the Qt renderer to assert
// what each picture is there to show: where a widget lies in the window, which texts are shown, and
// where the overlay draws its message. A test that uses it links `ui_qt`.
//
//   const auto titles = page_test::shownWidgets<ui::qt::TextWidget>(root, [](auto& t) { ... });
//   EXPECT_TRUE(page_test::liesInside(root, *titles.front()));
//   EXPECT_TRUE(page_test::liesInside(root, *html, html->linkRect(address)));
//   EXPECT_EQ(page_test::overlayMessagePlace(root).center(), root.rect().center());

#include "ui/qt/layers.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

namespace page_test {

// Where `widget` lies in the window of `root`.
inline QRect placeIn(const QWidget& root, const QWidget& widget) {
    return QRect(widget.mapTo(&root, QPoint(0, 0)), widget.size());
}

// Whether `widget` is shown (it and every widget around it) and lies wholly inside the window.
inline bool liesInside(const QWidget& root, const QWidget& widget) {
    return widget.isVisibleTo(&root) && root.rect().contains(placeIn(root, widget));
}

// Whether the part `inner` of `widget` (a link's or a picture's place in it) lies inside the window.
inline bool liesInside(const QWidget& root, const QWidget& widget, const QRect& inner) {
    return widget.isVisibleTo(&root) && !inner.isEmpty() &&
           root.rect().contains(QRect(widget.mapTo(&root, inner.topLeft()), inner.size()));
}

// The widgets of type W that are shown in the window and that `which` accepts, in tree order.
template <typename W>
std::vector<W*> shownWidgets(const QWidget& root, const std::function<bool(const W&)>& which = {}) {
    std::vector<W*> out;
    for (W* widget : root.findChildren<W*>()) {
        if (widget->isVisibleTo(&root) && !widget->size().isEmpty() && (!which || which(*widget)))
            out.push_back(widget);
    }
    return out;
}

// The shown widget of the element keyed `key` (the renderer names a keyed element's widget after
// its key); null when none is shown.
inline QWidget* shownKeyed(const QWidget& root, const QString& key) {
    const auto shown = shownWidgets<QWidget>(root, [&key](const QWidget& w) { return w.objectName() == key; });
    return shown.empty() ? nullptr : shown.front();
}

// The shown text widgets whose text is `text`.
inline std::vector<ui::qt::TextWidget*> shownTexts(const QWidget& root, const QString& text) {
    return shownWidgets<ui::qt::TextWidget>(
        root, [&text](const ui::qt::TextWidget& t) { return t.text() == text; });
}

// Whether a text widget showing `text` is shown wholly inside the window.
inline bool textLiesInside(const QWidget& root, const QString& text) {
    const auto shown = shownTexts(root, text);
    return !shown.empty() && liesInside(root, *shown.front());
}

// Whether a text widget showing `text` lies inside the window with the room its text takes on one
// line: a layout that has not caught up with a new text yet leaves it the room of the one before,
// where it shows only a part of it.
inline bool textShownWhole(const QWidget& root, const QString& text) {
    const auto shown = shownTexts(root, text);
    return !shown.empty() && liesInside(root, *shown.front()) &&
           shown.front()->sizeHint().width() <= shown.front()->width();
}

// Where the overlay's message is drawn in the window: the pixels the overlay layer paints, drawn
// alone on a clear picture, so that what lies beneath (a hover it takes away) does not count.
// Empty when the overlay shows nothing.
inline QRect overlayMessagePlace(ui::qt::RootView& root) {
    root.renderImage();
    QWidget& layer = root.overlayLayer();
    if (!layer.isVisible()) return {};
    const qreal ratio = root.devicePixelRatioF();
    QImage drawn(layer.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    layer.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect painted;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) != 0)
                painted |= QRect(static_cast<int>(x / ratio), static_cast<int>(y / ratio), 1, 1);
        }
    }
    return painted.isEmpty() ? painted : painted.translated(layer.mapTo(&root, QPoint(0, 0)));
}

}  // namespace page_test
