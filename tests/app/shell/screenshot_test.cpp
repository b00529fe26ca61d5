// The home and messages panes rendered offscreen to PNG files a reviewer can open, with pictures
// made here in place of the shipped banners.

#include "pages/main/page.h"
#include "pages/wintabs/action.h"
#include "ui/qt/root_view.h"

#include "screen_checks.h"
#include "shell_fixture.h"
#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <iostream>

namespace shell_test {
namespace {

// Draws `text` centred in white at a fifth of the picture's height, so 96 pixels for a 480-pixel
// banner, and creates missing folders before saving. A failed save ends this helper only; the
// calling test goes on.
void makePicture(const QString& path, QSize size, QColor colour, const QString& text) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font("Noto Sans CJK SC");
    font.setPixelSize(size.height() / 5);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, text);
    p.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(image.save(path));
}

using testing_support::screenshotPath;

// Sums the three channel differences, leaving room for the small colour shifts of JPEG compression
// and scaling. Off by 6, 7 and 6 gives 19 and passes; off by 8 in each gives 24 and does not.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
}

TEST_F(ShellTest, ScreenshotsOfTheHomeAndMessagesPanes) {
    QTemporaryDir assets;
    const QString images = assets.filePath("assets/images/");
    makePicture(images + "main_banner_1.jpg", {1280, 480}, QColor(0x3B, 0x6E, 0x5A),
                "青岚网络学院 · 学修园地");
    makePicture(images + "main_banner_2.jpg", {1280, 480}, QColor(0x8A, 0x5A, 0x2B), "经典研读");
    makePicture(images + "main_banner_3.jpg", {1280, 480}, QColor(0x2B, 0x4A, 0x8A), "线上课程");
    makePicture(images + "title_logo.png", {360, 100}, QColor(0x4C, 0xAF, 0x50), "青岚");
    makePicture(images + "background_2.jpg", {640, 200}, QColor(0xF5, 0xF1, 0xE8), "");

    // The expiry lies a minute after the test clock's start, so the start-up refreshes the token
    // and stays in the shell; an expiry at or before `kStart` would lead to the sign-in page.
    store(storedRecord(kStart + 60'000).dump());
    ui::qt::RootView root(nullptr, assets.path());
    root.resize(1280, 720);
    root.runApp(createApp());
    root.show();
    // The version is the last load to land, so the notices and the profile are in the state by
    // then.
    testing_support::waitUntil([&] { return versionAsked > 0; });
    QApplication::processEvents();
    root.flush();

    const QString home = screenshotPath("shell_home_pane.png");
    const QImage homeImage = root.renderImage();
    ASSERT_TRUE(homeImage.save(home));
    // The first banner across the carousel, and the first row of tiles whole below it (the pane
    // scrolls to the second).
    const QWidget* carousel = page_test::shownKeyed(root, "banners");
    ASSERT_NE(carousel, nullptr);
    const QRect banner = page_test::placeIn(root, *carousel);
    EXPECT_TRUE(page_test::liesInside(root, *carousel));
    // Both points avoid the caption: at a quarter and three quarters of the height they fall at
    // 120 and 360 in the 480-pixel source, while the text is centred on 240.
    for (const QPoint at : {banner.topLeft() + QPoint(banner.width() / 4, banner.height() / 4),
                            banner.topLeft() + QPoint(banner.width() * 3 / 4, banner.height() * 3 / 4)})
        EXPECT_TRUE(near(homeImage.pixelColor(at), QColor(0x3B, 0x6E, 0x5A))) << at.x() << "," << at.y();
    for (int i = 0; i < 3; ++i) {
        const std::string& title = main_page::tiles().at(i).title;
        const auto shown = page_test::shownTexts(root, QString::fromStdString(title));
        ASSERT_FALSE(shown.empty()) << title;
        EXPECT_TRUE(page_test::liesInside(root, *shown.front())) << title;
        // `QRect::bottom()` is the last row inside the rectangle, so a strictly greater top means
        // no overlap.
        EXPECT_GT(page_test::placeIn(root, *shown.front()).top(), banner.bottom()) << title;
    }

    auto* shell = dynamic_cast<fw::PageInstance*>(root.topPage());
    ASSERT_NE(shell, nullptr);
    shell->dispatch(WinTabsActionCreator::onSelect(1));
    // The new pane has to reach the widgets before rendering, or the picture could still show the
    // home pane.
    root.flush();
    QApplication::processEvents();
    const QString messages = screenshotPath("shell_messages_pane.png");
    const QImage image = root.renderImage();
    ASSERT_TRUE(image.save(messages));
    std::cout << "screenshots: " << home.toStdString() << " " << messages.toStdString() << "\n";
    EXPECT_EQ(image.size(), QSize(1280, 720));
    // The kinds of notice above the first kind's notices, the first of them whole.
    const QWidget* kinds = page_test::shownKeyed(root, "noticeTypes");
    ASSERT_NE(kinds, nullptr);
    EXPECT_TRUE(page_test::liesInside(root, *kinds));
    // The fixture titles notices by type and position, so this is the first notice of type 1.
    const auto first = page_test::shownTexts(root, "公告1-1");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(page_test::liesInside(root, *first.front()));
    EXPECT_GT(page_test::placeIn(root, *first.front()).top(), page_test::placeIn(root, *kinds).bottom());
}

}  // namespace
}  // namespace shell_test
