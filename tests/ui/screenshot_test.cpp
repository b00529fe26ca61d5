// Renders the sample screen offscreen to a PNG a reviewer can open, and checks the pixels show what
// the screen describes.

#include "sample_page.h"
#include "ui/qt/element_view.h"
#include "ui/qt/root_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace {

TEST(Screenshot, SampleScreenWithChineseTextButtonsListAndField) {
    ui::qt::RootView root;
    root.resize(960, 640);
    root.runApp({.title = "青岚网络学院",
                 .home = [] { return std::make_unique<sample::SamplePage>(30); },
                 .routes = {}});
    root.show();
    auto* page = static_cast<sample::SamplePage*>(root.topPage());
    page->state.account->setText("s20261215");
    page->state.password->setText("secret");
    root.toasts().show({.text = "欢迎回来", .background = 0xFF4CAF50, .place = ui::ToastPlace::center});
    QApplication::processEvents();
    QImage image = root.renderImage();
    QString dir = QDir(QString::fromUtf8(qgetenv("COLLEGE_SCREENSHOT_DIR"))).absolutePath();
    if (qEnvironmentVariableIsEmpty("COLLEGE_SCREENSHOT_DIR")) dir = QDir::currentPath();
    QString path = dir + "/ui_sample_screen.png";
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // The app bar is drawn in the theme's colour across the top.
    EXPECT_EQ(image.pixelColor(600, 10), QColor::fromRgba(ui::Theme{}.appBarBackground));
    std::cout << "screenshot: " << path.toStdString() << "\n";
}

}  // namespace
