// The application object in the real renderer: the home screen and a pushed route, rendered
// offscreen to PNG files a reviewer can open.

#include "app.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"

#include "console_lines.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <iostream>

namespace {

using testing_support::screenshotPath;

// Whether a text widget showing `text` lies wholly in the window.
bool textInWindow(const QWidget& root, const QString& text) {
    for (auto* shown : root.findChildren<ui::qt::TextWidget*>()) {
        if (shown->text() == text && shown->isVisibleTo(&root) &&
            root.rect().contains(QRect(shown->mapTo(&root, QPoint(0, 0)), shown->size())))
            return true;
    }
    return false;
}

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
    // The sign-in form on the theme's background.
    EXPECT_TRUE(textInWindow(root, "登入"));
    EXPECT_EQ(home.pixelColor(100, 600), QColor::fromRgba(root.theme().background));

    QCoro::Task<ui::Value> result = root.navigator().pushNamed("lesson_index_page", {{"id", 1}});
    QApplication::processEvents();
    root.flush();
    EXPECT_EQ(root.pageCount(), 2);
    const QImage pushed = root.renderImage();
    ASSERT_TRUE(pushed.save(screenshotPath("app_lesson_index_page.png")));
    // The pushed page under its title, in the theme's app bar across the top.
    EXPECT_TRUE(textInWindow(root, "线上课程"));
    EXPECT_EQ(pushed.pixelColor(640, 4), QColor::fromRgba(root.theme().appBarBackground));
    EXPECT_EQ(pushed.pixelColor(100, 600), QColor::fromRgba(root.theme().background));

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
