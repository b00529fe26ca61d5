// The password change page on the Qt renderer: its card holds the form and ends below it, however
// tall the window is.

#include "page_test.h"
#include "screen_checks.h"
#include "screenshots.h"
#include "ui/qt/root_view.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>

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

    // The card (300 wide, centred) holds both fields and the button and ends a little below it:
    // under the card the page's background shows at the centre, as it does beside the card.
    const QColor background = image.pixelColor(200, 500);
    const QWidget* card = root.findChild<QWidget*>("passwordCard");
    ASSERT_NE(card, nullptr);
    const QRect cardPlace = page_test::placeIn(root, *card);
    EXPECT_NEAR(cardPlace.center().x(), root.width() / 2, 2);
    const auto fields = page_test::shownWidgets<QLineEdit>(root);
    ASSERT_EQ(fields.size(), 2u);
    for (const QLineEdit* field : fields) EXPECT_TRUE(cardPlace.contains(page_test::placeIn(root, *field)));
    const auto button = page_test::shownTexts(root, "确认修改");
    ASSERT_EQ(button.size(), 1u);
    const QRect buttonPlace = page_test::placeIn(root, *button.front());
    EXPECT_TRUE(cardPlace.contains(buttonPlace));
    EXPECT_LT(cardPlace.bottom() - buttonPlace.bottom(), 80);
    EXPECT_NE(image.pixelColor(cardPlace.center().x(), fields.front()->mapTo(&root, QPoint()).y()), background);
    EXPECT_EQ(image.pixelColor(cardPlace.center().x(), cardPlace.bottom() + 8), background);
    EXPECT_EQ(image.pixelColor(cardPlace.center().x(), root.height() - 20), background);
}

}  // namespace
