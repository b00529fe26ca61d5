// The mine pane rendered offscreen to a PNG file a reviewer can open, with the shipped pictures
// and the badge of a new release showing.

#include "pages/wintabs/action.h"
#include "ui/qt/root_view.h"

#include "mine_fixture.h"
#include "screenshots.h"
#include "source_tree.h"

#include <QApplication>
#include <QDir>

#include <iostream>

namespace mine_test {
namespace {

using testing_support::screenshotPath;

TEST_F(MineTest, ScreenshotOfTheMinePane) {
    const QString assets = testing_support::sourcePath(QStringLiteral("data/ui_assets"));
    ASSERT_TRUE(QFileInfo::exists(assets + "/assets/images/user_icon.jpg"));
    ASSERT_TRUE(QFileInfo::exists(assets + "/assets/images/background_1.jpg"));

    store(storedRecord(kStart + 60'000).dump());
    ui::qt::RootView root(nullptr, assets);
    root.resize(1280, 720);
    root.runApp(createApp());
    root.show();
    testing_support::waitUntil([&] { return versionAsked > 0; });
    QApplication::processEvents();

    auto* shell = dynamic_cast<fw::PageInstance*>(root.topPage());
    ASSERT_NE(shell, nullptr);
    shell->dispatch(WinTabsActionCreator::haveRelease(true));
    shell->dispatch(WinTabsActionCreator::onSelect(2));
    root.flush();
    QApplication::processEvents();
    root.flush();

    const QString path = screenshotPath("shell_mine_pane.png");
    const QImage image = root.renderImage();
    ASSERT_TRUE(image.save(path));
    EXPECT_EQ(image.size(), QSize(1280, 720));

    // The whole pane at once, down to the rows and the badge, in a taller window.
    root.resize(1280, 1160);
    root.flush();
    QApplication::processEvents();
    root.flush();
    const QString full = screenshotPath("shell_mine_pane_full.png");
    ASSERT_TRUE(root.renderImage().save(full));
    std::cout << "screenshots: " << path.toStdString() << " " << full.toStdString() << "\n";
}

}  // namespace
}  // namespace mine_test
