// Renders the confirmation dialog above a page holding both shared buttons offscreen to a PNG a
// reviewer can open, and checks the pixels show the colours the elements ask for.

#include "common/utilites/dialogs.h"
#include "global_store/store.h"
#include "pages/widgets/button.h"
#include "pages/widgets/submit_button.h"
#include "ui/core/ui.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

class ButtonsPage final : public ui::Page {
  public:
    ui::Element build() override {
        return ui::Scaffold({
            .appBar = ui::AppBar({.title = ui::Text("注册")}),
            .body =
                ui::Padding(ui::EdgeInsets::all(24),
                            ui::Column({
                                Button(
                                    ui::Text("学员注册", {.size = 18}), 0xFF2196F3, [] {}, 0xFFFFFFFF),
                                ui::SizedBox({}, 12),
                                Button(ui::Text("游客注册", {.size = 18}), 0xFF2196F3, nullptr, 0xFFFFFFFF),
                                ui::SizedBox({}, 24),
                                SubmitButton(
                                    "提交", [] {}, 0xFF97D7B2, 0xFF4A8C66),
                            })),
        });
    }
    void attach(ui::Context&, std::function<void()>) override {}
};

QCoro::Task<> confirm(ui::Context* context, std::string* result) {
    auto dialog = Dialogs::showConfirmDialog(*context, "确定要退出吗？");
    *result = co_await std::move(dialog);
}

bool hasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

// Where the shown text `text` lies in the window; empty when it is not shown.
QRect placeOfText(const QWidget& root, const QString& text) {
    for (auto* shown : root.findChildren<ui::qt::TextWidget*>()) {
        if (shown->text() == text && shown->isVisibleTo(&root))
            return QRect(shown->mapTo(&root, QPoint(0, 0)), shown->size());
    }
    return {};
}

using testing_support::screenshotPath;

// A bar of a set height holding a white button on a dark ground.
class ButtonBarPage final : public ui::Page {
  public:
    explicit ButtonBarPage(double barHeight) : barHeight_(barHeight) {}
    ui::Element build() override {
        return ui::Scaffold({
            .body = ui::Center(ui::Container({
                .key = "bar",
                .child = ui::Row({ui::Expanded(Button(
                    ui::Text("注册", {.size = 18}), 0xFFFFFFFF, [] {}, 0xFF333333))}),
                .width = 328,
                .height = barHeight_,
                .decoration = {.color = kBar},
            })),
        });
    }
    void attach(ui::Context&, std::function<void()>) override {}
    static constexpr QRgb kBar = 0xFF4A8C66;

  private:
    double barHeight_;
};

TEST(Screenshot, ButtonsAndTheConfirmationDialog) {
    GlobalStore::store().getState()->currentTheme =
        std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
    ui::qt::RootView root;
    root.resize(800, 520);
    root.runApp(
        {.title = "青岚网络学院", .home = [] { return std::make_unique<ButtonsPage>(); }, .routes = {}});
    root.show();
    QApplication::processEvents();

    const QImage buttons = root.renderImage();
    ASSERT_TRUE(buttons.save(screenshotPath("app_buttons.png")));
    EXPECT_TRUE(hasColour(buttons, 0xFF2196F3)) << "the enabled button's fill";
    EXPECT_TRUE(hasColour(buttons, 0xFF96BBFA)) << "the disabled button's fill";

    std::string result;
    auto caller = confirm(&root, &result);
    QApplication::processEvents();
    ASSERT_EQ(root.dialogCount(), 1);
    const QImage dialog = root.renderImage();
    const QString path = screenshotPath("app_confirm_dialog.png");
    ASSERT_TRUE(dialog.save(path));
    // The question under its title, the answers below it with "是" last, all in the middle of the
    // window over the page, which the barrier darkens.
    const QRect title = placeOfText(root, "提示"), question = placeOfText(root, "确定要退出吗？");
    const QRect no = placeOfText(root, "否"), yes = placeOfText(root, "是");
    for (const QRect& shown : {title, question, no, yes}) EXPECT_TRUE(root.rect().contains(shown)) << shown.x();
    EXPECT_GT(question.top(), title.bottom());
    EXPECT_GT(no.top(), question.bottom());
    EXPECT_GT(yes.left(), no.right());
    EXPECT_NEAR(question.united(yes).center().x(), root.width() / 2, root.width() / 4);
    EXPECT_LT(dialog.pixelColor(4, 4).lightness(), buttons.pixelColor(4, 4).lightness());
    std::cout << "screenshots: " << screenshotPath("app_buttons.png").toStdString() << " "
              << path.toStdString() << "\n";
}

// The button's box is 38 high and its tap area 48; in a lower place (the registration page's
// 40-high switch bar) the box lay 5 below the place's top with its rounded bottom cut off.
TEST(Screenshot, AButtonInALowerPlaceThanItsTapAreaSitsWholeInItsMiddle) {
    GlobalStore::store().getState()->currentTheme =
        std::make_shared<const ThemeBean>(ThemeBean::defaultTheme());
    for (const int barHeight : {38, 40, 44, 48, 60}) {
        SCOPED_TRACE(barHeight);
        ui::qt::RootView root;
        root.resize(400, 200);
        root.runApp({.title = "青岚网络学院",
                     .home = [barHeight] { return std::make_unique<ButtonBarPage>(barHeight); },
                     .routes = {}});
        root.show();
        QApplication::processEvents();
        auto* bar = root.findChild<QWidget*>("bar");
        ASSERT_TRUE(bar);
        const QRect barRect(bar->mapTo(&root, QPoint()), bar->size());
        const QImage image = root.renderImage();
        ASSERT_TRUE(image.save(screenshotPath(QString("app_button_in_bar_%1.png").arg(barHeight))));
        ASSERT_EQ(image.size(), root.size()) << "a picture at one pixel a point";

        // The box's white rows down the bar's middle column, left of the label.
        const int x = barRect.left() + 20;
        int top = -1, bottom = -1;
        for (int y = barRect.top(); y <= barRect.bottom(); ++y) {
            if (image.pixel(x, y) != 0xFFFFFFFF) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        ASSERT_GE(top, 0) << "no button in the bar";
        EXPECT_EQ(bottom - top + 1, 38) << "the box is cut";
        EXPECT_LE(std::abs((top - barRect.top()) - (barRect.bottom() - bottom)), 1)
            << "the box is off the middle";
        // Its corners are round at both ends: the bar shows at its far left on its first and last rows.
        EXPECT_EQ(image.pixel(barRect.left(), top), ButtonBarPage::kBar);
        EXPECT_EQ(image.pixel(barRect.left(), bottom), ButtonBarPage::kBar)
            << "the bottom corners are cut square";
    }
}

}  // namespace
