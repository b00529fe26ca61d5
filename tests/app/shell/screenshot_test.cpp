// The home and messages panes rendered offscreen to PNG files a reviewer can open, with pictures
// made here in place of the shipped banners.

#include "pages/wintabs/action.h"
#include "ui/qt/root_view.h"

#include "shell_fixture.h"
#include "screenshots.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

#include <iostream>

namespace shell_test {
namespace {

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

TEST_F(ShellTest, ScreenshotsOfTheHomeAndMessagesPanes) {
    QTemporaryDir assets;
    const QString images = assets.filePath("assets/images/");
    makePicture(images + "main_banner_1.jpg", {1280, 480}, QColor(0x3B, 0x6E, 0x5A),
                "青岚网络学院 · 学修园地");
    makePicture(images + "main_banner_2.jpg", {1280, 480}, QColor(0x8A, 0x5A, 0x2B), "经典研读");
    makePicture(images + "main_banner_3.jpg", {1280, 480}, QColor(0x2B, 0x4A, 0x8A), "线上课程");
    makePicture(images + "title_logo.png", {360, 100}, QColor(0x4C, 0xAF, 0x50), "青岚");
    makePicture(images + "background_2.jpg", {640, 200}, QColor(0xF5, 0xF1, 0xE8), "");

    store(storedRecord(kStart + 60'000).dump());
    ui::qt::RootView root(nullptr, assets.path());
    root.resize(1280, 720);
    root.runApp(createApp());
    root.show();
    testing_support::waitUntil([&] { return versionAsked > 0; });
    QApplication::processEvents();
    root.flush();

    const QString home = screenshotPath("shell_home_pane.png");
    ASSERT_TRUE(root.renderImage().save(home));

    auto* shell = dynamic_cast<fw::PageInstance*>(root.topPage());
    ASSERT_NE(shell, nullptr);
    shell->dispatch(WinTabsActionCreator::onSelect(1));
    root.flush();
    QApplication::processEvents();
    const QString messages = screenshotPath("shell_messages_pane.png");
    const QImage image = root.renderImage();
    ASSERT_TRUE(image.save(messages));
    std::cout << "screenshots: " << home.toStdString() << " " << messages.toStdString() << "\n";
    EXPECT_EQ(image.size(), QSize(1280, 720));
}

}  // namespace
}  // namespace shell_test
