// The home, search and discover panes of the Windows shell rendered offscreen, with the shipped
// pictures, to PNG files a reviewer can open; the pixels are checked to show those pictures.

#include "pages/wintabs/action.h"
#include "ui/qt/root_view.h"

#include "../shell/shell_fixture.h"
#include "screenshots.h"
#include "source_tree.h"

#include <QApplication>
#include <QColor>
#include <QDir>

#include <iostream>

namespace shell_test {
namespace {

using testing_support::screenshotPath;

// How many pixels of `area` satisfy `test`.
template <typename Test>
int pixelsWhere(const QImage& image, QRect area, Test test) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y))) ++count;
    return count;
}

// How many pixels of `area` are close to `colour`.
int pixelsNear(const QImage& image, QRect area, QColor colour, int tolerance) {
    return pixelsWhere(image, area, [&](const QColor& c) {
        return std::abs(c.red() - colour.red()) <= tolerance &&
               std::abs(c.green() - colour.green()) <= tolerance &&
               std::abs(c.blue() - colour.blue()) <= tolerance;
    });
}

class PaneScreens : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        store(storedRecord(kStart + 60'000).dump());
        root =
            std::make_unique<ui::qt::RootView>(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
        root->resize(1280, 720);
        root->runApp(createApp());
        root->show();
        testing_support::waitUntil([&] { return versionAsked > 0; });
        QApplication::processEvents();
        root->flush();
        shell = dynamic_cast<fw::PageInstance*>(root->topPage());
        ASSERT_NE(shell, nullptr);
    }

    void TearDown() override {
        root.reset();
        ShellTest::TearDown();
    }

    QImage shoot(int pane, const char* name) {
        shell->dispatch(WinTabsActionCreator::onSelect(pane));
        root->flush();
        QApplication::processEvents();
        const QImage image = root->renderImage();
        const QString path = screenshotPath(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        std::cout << "screenshot: " << path.toStdString() << "\n";
        return image;
    }

    std::unique_ptr<ui::qt::RootView> root;
    fw::PageInstance* shell = nullptr;
};

TEST_F(PaneScreens, HomeSearchAndDiscoverPanes) {
    // Home: the first banner's misty green hills fill the carousel; the tiles lie on the light
    // background picture.
    const QImage home = shoot(0, "home_pane.png");
    ASSERT_EQ(home.size(), QSize(1280, 720));
    EXPECT_GT(pixelsNear(home, QRect(210, 450, 1040, 140), QColor(0x55, 0x91, 0x80), 30), 5000) << "no hills";
    EXPECT_GT(pixelsNear(home, QRect(210, 610, 1040, 100), QColor(0xF7, 0xF3, 0xEA), 10), 20000)
        << "no tile background";

    // Search: the picture's pale blue across the top of the pane, the blue button below it.
    const QImage search = shoot(3, "search_pane.png");
    const QRect top(210, 110, 1040, 60);
    EXPECT_GT(pixelsWhere(search, top,
                          [](const QColor& c) { return c.blue() > c.red() + 12 && c.lightness() > 200; }),
              top.width() * top.height() * 9 / 10)
        << "no picture";
    EXPECT_GT(pixelsNear(search, QRect(210, 460, 1040, 250), QColor(0x44, 0x8A, 0xFF), 40), 2000)
        << "no button";

    // Discover: five amber icons in the rows at the top of the pane.
    const QImage find = shoot(4, "find_pane.png");
    EXPECT_GT(pixelsNear(find, QRect(200, 56, 1080, 264), QColor(0xFF, 0xC1, 0x07), 30), 5 * 80)
        << "no icons";
}

}  // namespace
}  // namespace shell_test
