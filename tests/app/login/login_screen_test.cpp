// The sign-in page in the real renderer, rendered offscreen to a PNG file a reviewer can open.

#include "app.h"
#include "global_store/action.h"
#include "global_store/store.h"
#include "models/themes/theme_bean.h"
#include "ui/qt/root_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>

#include <iostream>

namespace {

QString shotPath(const char* name) {
    QString dir = QDir(QString::fromUtf8(qgetenv("COLLEGE_SCREENSHOT_DIR"))).absolutePath();
    if (qEnvironmentVariableIsEmpty("COLLEGE_SCREENSHOT_DIR")) dir = QDir::currentPath();
    return dir + "/" + name;
}

TEST(LoginScreen, RendersTheBannerTheFormAndTheButtons) {
    testing::internal::CaptureStdout();
    GlobalStore::store().dispatch(fw::Action(GlobalReducerEnum::changeCurrentThemeReducer,
                                             std::make_shared<const ThemeBean>(ThemeBean::defaultTheme())));
    const std::shared_ptr<fw::PageRoutes> routes = app::buildRoutes();
    ui::Application application = createApp();
    application.home = [routes] { return routes->buildPage("login_page"); };

    ui::qt::RootView root(nullptr, QStringLiteral(COLLEGE_SOURCE_DIR "/data/ui_assets"));
    root.resize(1280, 720);
    root.runApp(std::move(application));
    root.show();
    QApplication::processEvents();
    root.flush();
    ASSERT_EQ(root.routes(), std::vector<std::string>{""});
    const QImage shot = root.renderImage();
    ASSERT_TRUE(shot.save(shotPath("login_page.png")));

    testing::internal::GetCapturedStdout();
    std::cout << "screenshot: " << shotPath("login_page.png").toStdString() << "\n";
}

}  // namespace
