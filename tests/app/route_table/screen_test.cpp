// The application object in the real renderer: the home screen and a pushed route, rendered
// offscreen to PNG files a reviewer can open.

#include "app.h"
#include "ui/qt/root_view.h"

#include "console_lines.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <iostream>

namespace {

using testing_support::screenshotPath;

TEST(AppScreens, HomeAndAPushedRouteShowInTheApplicationTheme) {
    testing_support::ConsoleLines console;
    ui::qt::RootView root;
    root.resize(1280, 720);
    root.runApp(createApp());
    root.show();
    QApplication::processEvents();
    root.flush();
    EXPECT_EQ(root.pageCount(), 1);
    EXPECT_EQ(root.theme().background, 0xFFCFCBC6u);
    const QImage home = root.renderImage();
    ASSERT_TRUE(home.save(screenshotPath("app_home.png")));

    QCoro::Task<ui::Value> result = root.navigator().pushNamed("lesson_index_page", {{"id", 1}});
    QApplication::processEvents();
    root.flush();
    EXPECT_EQ(root.pageCount(), 2);
    const QImage pushed = root.renderImage();
    ASSERT_TRUE(pushed.save(screenshotPath("app_lesson_index_page.png")));

    root.navigator().pop();
    QApplication::processEvents();
    const std::string printed = console.printed();
    EXPECT_NE(printed.find("WinTabsPage Lifecycle.initState \n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("LessonIndexPage Lifecycle.initState \n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("LessonIndexPage Lifecycle.dispose \n"), std::string::npos) << printed;
    std::cout << "screenshots: " << screenshotPath("app_home.png").toStdString() << ", "
              << screenshotPath("app_lesson_index_page.png").toStdString() << "\n";
}

}  // namespace
