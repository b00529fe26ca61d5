// Renders the sample screen offscreen to a PNG a reviewer can open, and checks the pixels show what
// the screen describes.

#include "sample_page.h"
#include "screenshots.h"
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
    const QString path = testing_support::screenshotPath("ui_sample_screen.png");
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // The app bar is drawn in the theme's colour across the top.
    EXPECT_EQ(image.pixelColor(600, 10), QColor::fromRgba(ui::Theme{}.appBarBackground));
    std::cout << "screenshot: " << path.toStdString() << "\n";
}

// The home screen's shape: a navigation view with its pane, a grid of tiles and a card.
TEST(Screenshot, NavigationViewWithTilesAndCard) {
    struct Tile {
        const char* title;
        const char* icon;
        ui::Color color;
    };
    const Tile tiles[] = {{"功过格", ui::icons::edit, ui::colors::redAccent},
                          {"提交报告", ui::icons::send, ui::colors::greenAccent},
                          {"线上课程", ui::icons::language, ui::colors::blueAccent},
                          {"年度事历", ui::icons::today, ui::colors::redAccent},
                          {"讨论版", ui::icons::announcement, ui::colors::orangeAccent},
                          {"教材下载", ui::icons::download, ui::colors::purpleAccent}};
    std::vector<ui::Element> cells;
    for (const Tile& t : tiles) {
        cells.push_back(ui::GestureDetector({
            .child = ui::Container({
                .child = ui::Column({ui::Icon(t.icon, 30, t.color), ui::SizedBox({}, 6), ui::Text(t.title)},
                                    {.mainAxis = ui::MainAxisAlignment::center}),
                .decoration = {.border = {.top = ui::BorderSide{1, 0xFFE0E0E0},
                                          .right = ui::BorderSide{1, 0xFFE0E0E0},
                                          .bottom = ui::BorderSide{1, 0xFFE0E0E0}}},
            }),
            .onTap = [] {},
        }));
    }
    ui::qt::ElementView view;
    view.resize(960, 540);
    view.setElement(ui::NavigationView({
        .title = ui::Text("青岚网路学院", {.size = 22, .color = ui::colors::white}),
        .items = {{ui::icons::home, "主页"},
                  {ui::icons::message, "消息"},
                  {ui::icons::person, "我的"},
                  {ui::icons::imageSearch, "图文检索"},
                  {ui::icons::explore, "发现"}},
        .selected = 0,
        .iconSize = 28,
        .onSelected = [](int) {},
        .body = ui::ScrollView(
            {.child = ui::Column({
                 ui::GridView({.columns = 3, .children = cells, .childAspectRatio = 2.2}),
                 ui::Card(
                     {.child = ui::Padding(ui::EdgeInsets::all(16),
                                           ui::Column({ui::Text("課程編號:", {.weight = ui::FontWeight::bold,
                                                                              .traditional = true}),
                                                       ui::Divider(), ui::Text("儒释道文化 第一讲")},
                                                      {.crossAxis = ui::CrossAxisAlignment::start})),
                      .margin = ui::EdgeInsets::all(16),
                      .radius = 10}),
                 ui::Row(
                     {ui::RaisedButton(
                          {.child = ui::Text("下一步"), .icon = ui::icons::navigateNext, .onPressed = [] {}}),
                      ui::FloatingActionButton({.icon = ui::icons::add, .onPressed = [] {}})},
                     {.mainAxis = ui::MainAxisAlignment::spaceEvenly}),
             })}),
    }));
    view.show();
    QApplication::processEvents();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    view.render(&image);
    ASSERT_TRUE(image.save(testing_support::screenshotPath("ui_navigation_screen.png")));
    EXPECT_EQ(image.pixelColor(480, 10), QColor::fromRgba(ui::Theme{}.appBarBackground));
}

}  // namespace
