// The password change page on the Qt renderer: its card holds the form and ends below it, however
// tall the window is.

#include "page_test.h"
#include "screenshots.h"
#include "ui/qt/root_view.h"

#include <QApplication>
#include <QImage>

#include <iostream>

namespace {

class PasswordCard : public page_test::PageTest {};

TEST_F(PasswordCard, EndsBelowTheSubmitButtonInATallWindow) {
    signIn();
    ui::qt::RootView root;
    root.resize(1280, 720);
    ui::Application app = createApp();
    app.home = [this] { return routes->buildPage("user_modifypw_page"); };
    root.runApp(std::move(app));
    root.show();
    for (int i = 0; i < 3; ++i) {
        root.flush();
        QApplication::processEvents();
    }
    const QImage image = root.renderImage();
    const QString path = testing_support::screenshotPath("user_modifypw_page.png");
    ASSERT_TRUE(image.save(path));
    std::cout << "screenshot: " << path.toStdString() << "\n";

    // The card (300 wide, centred) is white behind the fields; far below the button the page's
    // background shows at its centre as it does beside the card.
    const QColor background = image.pixelColor(200, 500);
    EXPECT_NE(image.pixelColor(640, 130), background);
    EXPECT_EQ(image.pixelColor(640, 500), background);
    EXPECT_EQ(image.pixelColor(640, 700), background);
}

}  // namespace
