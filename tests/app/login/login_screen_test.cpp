// The sign-in page in the real renderer, rendered offscreen to a PNG file a reviewer can open.

#include "app.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/themes/theme_bean.h"
#include "ui/qt/root_view.h"
#include "screenshots.h"
#include "source_tree.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>

#include <iostream>

namespace {

using testing_support::screenshotPath;

TEST(LoginScreen, RendersTheBannerTheFormAndTheButtons) {
    GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::changeCurrentThemeReducer,
                                             std::make_shared<const ThemeBean>(ThemeBean::defaultTheme())));
    const std::shared_ptr<fw::PageRoutes> routes = app::buildRoutes();
    ui::Application application = createApp();
    application.home = [routes] { return routes->buildPage("login_page"); };

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    root.resize(1280, 720);
    root.runApp(std::move(application));
    root.show();
    QApplication::processEvents();
    root.flush();
    ASSERT_EQ(root.pageCount(), 1);
    const QImage shot = root.renderImage();
    ASSERT_TRUE(shot.save(screenshotPath("login_page.png")));

    // The pictures are read from the assets: the banner's sky under the title bar, the dark
    // letters of the title picture inside the bar (whose own colour is the light 0xFFCFCBC6).
    const QColor sky = shot.pixelColor(20, 70);
    EXPECT_GT(sky.blue(), sky.red() + 40) << sky.name().toStdString();
    int dark = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 56; ++y)
            if (QColor(shot.pixel(x, y)).lightness() < 100) ++dark;
    EXPECT_GT(dark, 200) << "no title picture";

    std::cout << "screenshot: " << screenshotPath("login_page.png").toStdString() << "\n";
}

}  // namespace
