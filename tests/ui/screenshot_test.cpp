// Renders the sample screen offscreen to a PNG a reviewer can open, and checks the pixels show what
// the screen describes.

#include "find_text.h"
#include "sample_page.h"
#include "screenshots.h"
#include "ui/qt/element_view.h"
#include "ui/qt/root_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

// Where `widget` lies in the window of `root`.
QRect placeIn(const QWidget& root, const QWidget& widget) {
    // mapTo needs `root` to be an ancestor of the widget. Offsets of the parents between add up: a
    // child at (5, 5) in a parent at (10, 20) is placed at (15, 25), with its size unchanged.
    return QRect(widget.mapTo(&root, QPoint(0, 0)), widget.size());
}

TEST(Screenshot, SampleScreenWithChineseTextButtonsListAndField) {
    ui::qt::RootView root;
    root.resize(960, 640);
    root.runApp({.title = "青岚网络学院",
                 .home = [] { return std::make_unique<sample::SamplePage>(30); },
                 .routes = {}});
    root.show();
    // The cast is unchecked and holds because the home builder above makes a SamplePage. The root
    // keeps the ownership.
    auto* page = static_cast<sample::SamplePage*>(root.topPage());
    // The text is set on the controllers without setState; the search for the account field
    // further down shows that it reaches the widgets.
    page->state.account->setText("s20261215");
    page->state.password->setText("secret");
    root.toasts().show({.text = "欢迎回来", .background = 0xFF4CAF50, .place = ui::ToastPlace::center});
    // Lets queued layout and paint events run, so that the new text and the toast are in place
    // before the picture is taken.
    QApplication::processEvents();
    QImage image = root.renderImage();
    const QString path = testing_support::screenshotPath("ui_sample_screen.png");
    // Saving comes before the pixel checks, so the picture is there to look at when one of them
    // fails.
    ASSERT_TRUE(image.save(path)) << path.toStdString();
    // The app bar is drawn in the theme's colour across the top.
    EXPECT_EQ(image.pixelColor(600, 10), QColor::fromRgba(ui::Theme{}.appBarBackground));
    // The toast's green lies across the middle of the window, as wide on either side of its centre.
    const int middle = image.height() / 2;
    // Starting values that no pixel can have: without a match `right` stays at -1, which the
    // assertion after the loop catches.
    int left = image.width(), right = -1;
    for (int x = 0; x < image.width(); ++x) {
        // Only the exact toast colour counts, so blended edge pixels and text are passed over. The
        // comma puts both assignments under the `if`; as x rises, `right` ends at the last match.
        if (image.pixelColor(x, middle) == QColor(0x4C, 0xAF, 0x50)) left = std::min(left, x), right = x;
    }
    ASSERT_GE(right, 0) << "no toast across the middle";
    // In an image 960 wide, ends at 400 and 559 have their centre at 479.5, half a pixel from 480
    // and within the tolerance of 2.
    EXPECT_NEAR((left + right) / 2.0, image.width() / 2.0, 2);
    // The typed account in its field, and the list's first notice whole below the form.
    const auto fields = root.findChildren<QLineEdit*>();
    // The field is picked by its content, which also proves that the controller's text arrived in
    // a real line edit.
    const auto account = std::find_if(fields.begin(), fields.end(), [](QLineEdit* f) { return f->text() == "s20261215"; });
    ASSERT_NE(account, fields.end());
    EXPECT_TRUE(root.rect().contains(placeIn(root, **account)));
    QWidget* firstRow = ui_tests::findText(&root, "第1条 学院公告");
    ASSERT_NE(firstRow, nullptr);
    EXPECT_TRUE(root.rect().contains(placeIn(root, *firstRow)));
    // QRect::bottom() is the last row of pixels inside the rectangle, so neighbours that just
    // touch pass: a bottom of 99 and a top of 100.
    EXPECT_GT(placeIn(root, *firstRow).top(), placeIn(root, **account).bottom());
    std::cout << "screenshot: " << path.toStdString() << "\n";
}

// The home screen's shape: a navigation view with its pane, a grid of tiles and a card.
TEST(Screenshot, NavigationViewWithTilesAndCard) {
    struct Tile {
        const char* title;
        const char* icon;
        ui::Color color;
    };
    // The order and number matter: the checks below take these as two rows of three, with index 3
    // starting the second row.
    const Tile tiles[] = {{"功过格", ui::icons::edit, ui::colors::redAccent},
                          {"提交报告", ui::icons::send, ui::colors::greenAccent},
                          {"线上课程", ui::icons::language, ui::colors::blueAccent},
                          {"年度事历", ui::icons::today, ui::colors::redAccent},
                          {"讨论版", ui::icons::announcement, ui::colors::orangeAccent},
                          {"教材下载", ui::icons::download, ui::colors::purpleAccent}};
    std::vector<ui::Element> cells;
    for (const Tile& t : tiles) {
        // The left border is left out because the neighbour's right border already draws that
        // line; with both, inner lines would be doubled.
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
    // An ElementView shows one element tree directly, so this test needs no page, navigator or
    // application set-up.
    ui::qt::ElementView view;
    view.resize(960, 540);
    // The empty handlers are there for the look: a button without onPressed counts as disabled,
    // and these should be drawn as usable.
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
    // A new QImage holds undefined pixels, so it is filled before the view is drawn over it.
    image.fill(Qt::white);
    view.render(&image);
    ASSERT_TRUE(image.save(testing_support::screenshotPath("ui_navigation_screen.png")));
    // The point has to fall on bare bar, since a title or icon at that spot would give another
    // colour.
    EXPECT_EQ(image.pixelColor(480, 10), QColor::fromRgba(ui::Theme{}.appBarBackground));
    // The tiles in rows of three, each title inside the view, then the card below them.
    std::vector<QRect> titles;
    // Rectangles are added in tile order, so titles[i] belongs to tiles[i]. A missing title ends
    // the test here, which guarantees six entries for the loop below.
    for (const Tile& t : tiles) {
        QWidget* title = ui_tests::findText(&view, QString::fromUtf8(t.title));
        ASSERT_NE(title, nullptr) << t.title;
        titles.push_back(placeIn(view, *title));
        EXPECT_TRUE(view.rect().contains(titles.back())) << t.title;
    }
    for (int i = 0; i < 6; ++i) {
        // i - i % 3 is the first tile of the same row: 4 and 5 both lead back to 3, while 3 is
        // compared with itself.
        EXPECT_EQ(titles[i].top(), titles[i - i % 3].top()) << tiles[i].title;
        // A tile that starts a row has no left neighbour; for index 3, the previous entry would be
        // the end of the row above.
        if (i % 3) {
            EXPECT_GT(titles[i].left(), titles[i - 1].right()) << tiles[i].title;
        }
    }
    EXPECT_GT(titles[3].top(), titles[0].bottom());
    QWidget* card = ui_tests::findText(&view, "儒释道文化 第一讲");
    ASSERT_NE(card, nullptr);
    // The sixth title is in the last row of the grid, so being below it puts the card's text under
    // the whole grid.
    EXPECT_GT(placeIn(view, *card).top(), titles[5].bottom());
    EXPECT_TRUE(view.rect().contains(placeIn(view, *card)));
}

}  // namespace
