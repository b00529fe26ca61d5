// The mine pane rendered offscreen to a PNG file a reviewer can open, with the shipped pictures
// and the badge of a new release showing.

#include "pages/mine/page.h"
#include "pages/wintabs/action.h"
#include "ui/qt/root_view.h"

#include "mine_fixture.h"
#include "screen_checks.h"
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
    // The header with the student's picture, then the eight tiles, all in the window.
    for (const char* key : {"mineHeader", "userIcon"}) {
        const QWidget* shown = page_test::shownKeyed(root, key);
        ASSERT_NE(shown, nullptr) << key;
        EXPECT_TRUE(page_test::liesInside(root, *shown)) << key;
    }
    for (const mine::Tile& tile : mine::tiles())
        EXPECT_TRUE(page_test::textLiesInside(root, QString::fromStdString(tile.title))) << tile.title;

    // The whole pane at once, down to the rows and the badge, in a taller window.
    root.resize(1280, 1160);
    root.flush();
    QApplication::processEvents();
    root.flush();
    const QString full = screenshotPath("shell_mine_pane_full.png");
    ASSERT_TRUE(root.renderImage().save(full));
    // Down to "退出", with the new release's "1" on the row of "检查更新".
    EXPECT_TRUE(page_test::textLiesInside(root, "退出"));
    const auto updateRow = page_test::shownTexts(root, "检查更新");
    const QWidget* badge = page_test::shownKeyed(root, "updateBadge");
    ASSERT_EQ(updateRow.size(), 1u);
    ASSERT_NE(badge, nullptr);
    const auto one = page_test::shownWidgets<ui::qt::TextWidget>(
        *badge, [](const ui::qt::TextWidget& t) { return t.text() == "1"; });
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(page_test::liesInside(root, *one.front()));
    const QRect label = page_test::placeIn(root, *updateRow.front()), mark = page_test::placeIn(root, *one.front());
    EXPECT_GT(mark.left(), label.right());
    EXPECT_LT(std::abs(mark.center().y() - label.center().y()), 26) << "not on the row";
    std::cout << "screenshots: " << path.toStdString() << " " << full.toStdString() << "\n";
}

}  // namespace
}  // namespace mine_test
