#pragma once

// What the two players show on the Qt renderer while their medium cannot be played, read from the
// window's widgets and from its picture at each window size a student may give it: the video
// across the window's width, 70 % of its height tall, drawn black; the message centred over it,
// its white letters drawn above the video's surface; the player's buttons side by side beneath the
// video, inside the window; and the text starting 70 % of the window's height plus 100 below the
// video's top, under the buttons. A test that uses it runs on a virtual X display: the video
// surface draws with OpenGL.

#include "page_screen.h"
#include "platform/html/html_view.h"
#include "screen_checks.h"
#include "ui/qt/text_widget.h"
#include "utils/lesson_media.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace page_test {

// The shown widget whose key is `key`; null when there is none.
inline QWidget* shownKeyed(QWidget& root, const std::string& key) {
    for (QWidget* w : root.findChildren<QWidget*>())
        if (w->objectName() == QString::fromStdString(key) && w->isVisibleTo(&root)) return w;
    return nullptr;
}

// Gives the window `size` and lets its layouts settle: a grown window's nested layouts take several
// passes of the event loop, more than PageScreen::render's.
inline void resizeAndSettle(PageScreen& screen, QSize size) {
    QWidget& root = screen.root();
    root.resize(size);
    std::vector<QRect> last;
    for (int pass = 0, unchanged = 0; pass < 100 && unchanged < 3; ++pass) {
        QApplication::processEvents();
        screen.root().flush();
        std::vector<QRect> places;
        for (const QWidget* w : root.findChildren<QWidget*>())
            if (w->isVisibleTo(&root)) places.push_back(placeIn(root, *w));
        unchanged = places == last ? unchanged + 1 : 0;
        last = std::move(places);
    }
}

// How many pixels of `area` in `picture` are at least `lightness` light.
inline int lightPixels(const QImage& picture, const QRect& area, int lightness) {
    const qreal ratio = picture.devicePixelRatio();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixelColor(int(x * ratio), int(y * ratio)).lightness() >= lightness) ++count;
    return count;
}

// `buttons`: the keys of the player's buttons from left to right; `textPiece`: a piece of the text
// shown under the player.
inline void expectUnplayablePlayer(PageScreen& screen, const QImage& picture,
                                   const std::vector<std::string>& buttons, const QString& textPiece) {
    QWidget& root = screen.root();
    const QRect window = root.rect();

    QWidget* videoWidget = shownKeyed(root, "video");
    ASSERT_NE(videoWidget, nullptr) << "no video shown";
    const QRect video = placeIn(root, *videoWidget);
    EXPECT_TRUE(window.contains(video));
    EXPECT_EQ(video.left(), 0);
    EXPECT_EQ(video.width(), window.width()) << "the video does not lie across the window";
    EXPECT_NEAR(video.height(), window.height() * 0.7, 1.0);
    // The surface is drawn black where no picture comes: beside the message, and in its corners.
    for (const QPoint at : {QPoint(video.left() + 8, video.center().y()), video.topLeft() + QPoint(8, 8),
                            video.bottomRight() - QPoint(8, 8)})
        EXPECT_EQ(lightPixels(picture, QRect(at, QSize(1, 1)), 40), 0)
            << "the video is not drawn at " << at.x() << "," << at.y();

    QWidget* messageWidget = shownKeyed(root, "unplayable");
    ASSERT_NE(messageWidget, nullptr) << "no message over the video";
    const QRect message = placeIn(root, *messageWidget);
    std::vector<std::string> words;
    for (const auto* text : messageWidget->findChildren<ui::qt::TextWidget*>())
        words.push_back(text->text().toStdString());
    EXPECT_EQ(words, std::vector<std::string>{app::kUnplayable});
    EXPECT_TRUE(video.contains(message)) << "the message is not over the video";
    EXPECT_NEAR(message.center().x(), video.center().x(), 1);
    EXPECT_NEAR(message.center().y(), video.center().y(), 1);
    // White letters on the dark box, drawn above the video's surface; the box's edge stays dark.
    EXPECT_GT(lightPixels(picture, message, 200), 40) << "the message's letters are not drawn";
    EXPECT_EQ(lightPixels(picture, QRect(message.left() + 2, message.top() + 2, 6, message.height() - 4), 60),
              0);

    int blockBottom = video.bottom();
    QRect left;
    for (const std::string& key : buttons) {
        SCOPED_TRACE(key);
        QWidget* buttonWidget = shownKeyed(root, key);
        ASSERT_NE(buttonWidget, nullptr) << "no button";
        const QRect button = placeIn(root, *buttonWidget);
        EXPECT_TRUE(window.contains(button)) << "the button is not inside the window";
        EXPECT_GT(button.top(), video.bottom()) << "the button is not beneath the video";
        if (!left.isNull()) {
            EXPECT_GT(button.left(), left.right()) << "the buttons are not side by side";
            EXPECT_EQ(button.center().y(), left.center().y());
        }
        left = button;
        blockBottom = std::max(blockBottom, button.bottom());
    }

    const platform::html::HtmlView* textView = nullptr;
    for (const auto* view : root.findChildren<platform::html::HtmlView*>())
        if (view->isVisibleTo(&root) && view->html().contains(textPiece)) textView = view;
    ASSERT_NE(textView, nullptr) << "no text under the player";
    const QRect text = placeIn(root, *textView);
    EXPECT_NEAR(text.top() - video.top(), window.height() * 0.7 + 100, 1.0);
    EXPECT_GT(text.top(), blockBottom) << "the text starts under the player's buttons";
    EXPECT_LT(text.top(), window.bottom()) << "the text starts inside the window";
}

// The check above at the size the window opens at, the smallest it can be given and a large one,
// each saved as "<name>-<width>x<height>.png".
inline void expectUnplayablePlayerAtEverySize(PageScreen& screen, const std::string& name,
                                              const std::vector<std::string>& buttons,
                                              const QString& textPiece) {
    for (const QSize size : {QSize(1280, 720), QSize(960, 600), QSize(1920, 1080)}) {
        const std::string shot =
            name + "-" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ".png";
        SCOPED_TRACE(shot);
        resizeAndSettle(screen, size);
        screen.render(shot.c_str());
        expectUnplayablePlayer(screen, screen.root().renderImage(), buttons, textPiece);
    }
}

}  // namespace page_test
