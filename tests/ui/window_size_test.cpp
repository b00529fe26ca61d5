// The renderer at the window's real size: pages that size something by the window follow it when
// it changes size, a stack over a grid is as tall as the grid's rows, a dialog sizes to its content
// within the window, and a pop-up menu lies inside the window, away from its edges.

#include "ui/core/ui.h"
#include "ui/qt/element_view.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A page whose view holds a box 70 % of the window's height tall, and counts its builds.
class WindowPage : public ui::Page {
  public:
    // Needs attach() to have run, since the context comes from there. At 1280x720 the box is 720 *
    // 0.7 = 504 high.
    ui::Element build() override {
        ++builds;
        const ui::WindowMetrics window = context->windowMetrics();
        return ui::Column({ui::Container({.key = "box", .height = window.height * 0.7, .color = 0xFF000000})},
                          {.crossAxis = ui::CrossAxisAlignment::stretch});
    }
    // The function for requesting a rebuild is dropped. The page never asks for a build itself, so
    // the count shows what the renderer decided alone.
    void attach(ui::Context& c, std::function<void()>) override { context = &c; }
    ui::Context* context = nullptr;
    int builds = 0;
};

// A page that shows `content` as it is.
class PlainPage : public ui::Page {
  public:
    // The function is called again at each build, so it must be able to make its elements more
    // than once.
    explicit PlainPage(std::function<ui::Element(ui::Context&)> content) : content_(std::move(content)) {}
    ui::Element build() override { return content_(*context); }
    void attach(ui::Context& c, std::function<void()>) override { context = &c; }
    ui::Context* context = nullptr;

  private:
    std::function<ui::Element(ui::Context&)> content_;
};

// Handling one event may post others, such as a layout after a resize, hence several rounds. The
// round after flush() handles what that posted in turn.
void settle(ui::qt::RootView& root) {
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    root.flush();
    QApplication::processEvents();
}

// The renderer gives a widget its element's key as object name, which is what findChild looks for.
// The search goes through all descendants but not the root itself, and gives null when nothing
// matches. Where two pages use one key, start from the page's own view.
QWidget* keyed(QWidget* root, const char* key) {
    return root->findChild<QWidget*>(QString::fromLatin1(key));
}

TEST(WindowSize, PagesAreBuiltAgainForTheWindowTheyAreShownIn) {
    ui::qt::RootView root;
    // Sized before runApp, so the first build already sees these measures.
    root.resize(1280, 720);
    WindowPage* home = nullptr;
    WindowPage* above = nullptr;
    // The root owns the pages. The test keeps plain pointers to look into them, which are good
    // only while the root holds the page.
    root.runApp({.home =
                     [&] {
                         auto page = std::make_unique<WindowPage>();
                         home = page.get();
                         return page;
                     },
                 .routes = [&](const std::string&, const ui::Args&) -> std::unique_ptr<ui::Page> {
                     auto page = std::make_unique<WindowPage>();
                     above = page.get();
                     return page;
                 }});
    root.show();
    settle(root);
    // The metrics are in logical pixels, with the device pixel ratio beside them.
    EXPECT_EQ(home->context->windowMetrics(), (ui::WindowMetrics{1280, 720, root.devicePixelRatioF()}));
    EXPECT_EQ(keyed(&root, "box")->height(), 504);

    struct Size {
        int width, height, box;
    };
    // The expected boxes are 1080 * 0.7 = 756, 600 * 0.7 = 420 and 720 * 0.7 = 504. The sizes
    // grow, shrink and return to the first, so a box that only ever grew would be caught.
    for (const Size s : {Size{1920, 1080, 756}, Size{960, 600, 420}, Size{1280, 720, 504}}) {
        root.resize(s.width, s.height);
        settle(root);
        EXPECT_EQ(keyed(root.topPageView(), "box")->height(), s.box) << s.width << "x" << s.height;
    }

    // A page under another is built again only once it is on top.
    [[maybe_unused]] auto task = root.navigator().pushNamed("above_page");
    settle(root);
    // Taken after the push has settled, so that builds caused by the push itself are not counted
    // against the resize.
    const int homeBuilds = home->builds;
    root.resize(1600, 900);
    settle(root);
    // The upper page follows at once: 900 * 0.7 = 630.
    EXPECT_EQ(keyed(root.topPageView(), "box")->height(), 630);
    EXPECT_EQ(home->builds, homeBuilds);
    root.navigator().pop();
    settle(root);
    // Exactly one build makes up for the size missed while covered, and the box is right without a
    // further resize.
    EXPECT_EQ(home->builds, homeBuilds + 1);
    EXPECT_EQ(keyed(root.topPageView(), "box")->height(), 630);

    // The same size again builds nothing.
    const int builds = home->builds;
    // The page is up to date for 1600x900 by now, so a needless build would show in the count.
    root.resize(1600, 900);
    settle(root);
    EXPECT_EQ(home->builds, builds);
}

TEST(WindowSize, AStackOverAGridIsAsTallAsTheGridsRows) {
    ui::qt::RootView root;
    root.runApp({.home = [] {
        return std::make_unique<PlainPage>([](ui::Context&) {
            std::vector<ui::Element> cells;
            // Six cells in three columns make the two rows that the heights below reckon with.
            for (int i = 0; i < 6; ++i) cells.push_back(ui::Text("格" + std::to_string(i)));
            // Inside a scroll view the height is not given from outside, so the stack has to take
            // it from the grid. The coloured container has no size of its own and merely fills.
            return ui::ScrollView({.child = ui::Column(
                                       {
                                           ui::Stack({ui::Container({.color = 0xFF00AA00}),
                                                      ui::GridView({.key = "grid",
                                                                    .columns = 3,
                                                                    .children = std::move(cells),
                                                                    .childAspectRatio = 3.4})},
                                                     {.key = "tiles", .fill = true}),
                                           ui::Keyed("below", ui::Text("下面")),
                                       },
                                       {.crossAxis = ui::CrossAxisAlignment::stretch})});
        });
    }});
    root.show();
    // Two rows of cells a third of the width wide, 3.4 times as wide as high.
    for (const int width : {1020, 1530, 2040}) {
        root.resize(width, 900);
        settle(root);
        // At 1020 a cell is 340 wide and 100 high, so two rows make 200. At 1530 they make 300 and
        // at 2040 they make 400. One pixel of difference is allowed for rounding.
        const int rows = static_cast<int>(std::lround(2 * width / 3.0 / 3.4));
        EXPECT_NEAR(keyed(&root, "tiles")->height(), rows, 1) << width;
        EXPECT_EQ(keyed(&root, "grid")->height(), keyed(&root, "tiles")->height()) << width;
        // The next element must start under the stack and not be covered by it. The stack is first
        // in the page, so its height is also its lower edge.
        EXPECT_GE(keyed(&root, "below")->mapTo(&root, QPoint()).y(), keyed(&root, "tiles")->height())
            << width;
    }
}

// Opens a dialog with a title, a list of count buttons and a close button. The builder holds count
// by value, since it may run after this function has returned.
QCoro::Task<ui::Value> showEpisodes(ui::Context& context, int count) {
    return context.dialogs().show({.builder = [count](std::function<void(ui::Value)> close) {
        std::vector<ui::Element> buttons;
        for (int i = 1; i <= count; ++i)
            buttons.push_back(ui::TextButton("第" + std::to_string(i) + "集", [] {}));
        // The list is the flexible part: with shrinkWrap it asks for no more than its content
        // needs, and it gives way when the window is short, so that the title and the close button
        // keep their place.
        return ui::Column(
            {
                ui::Text("选集"),
                ui::Expanded(ui::ScrollView(
                    {.key = "episodes", .child = ui::Wrap(std::move(buttons)), .shrinkWrap = true})),
                ui::TextButton(
                    {.key = "close", .child = ui::Text("关闭"), .onPressed = [close] { close({}); }}),
            },
            {.crossAxis = ui::CrossAxisAlignment::stretch});
    }});
}

TEST(WindowSize, ADialogShowsAllItsContentWhenTheWindowHasRoomAndScrollsTheRest) {
    struct Case {
        int episodes, width, height;
        bool scrolls;
    };
    // The last field says whether the list has to scroll. The largest list is tried in two
    // windows, as the limit comes from the window.
    const Case cases[] = {
        {1, 1280, 720, false},                            // one line: no taller than it
        {12, 1280, 720, false},                           // a few lines: all of them, not a window onto them
        {40, 1920, 1080, false}, {120, 1280, 720, true},  // more than the window holds
        {120, 960, 600, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.episodes) + " at " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        // A new root for each case, so no dialog or size is left over from the one before.
        ui::qt::RootView root;
        root.resize(c.width, c.height);
        PlainPage* page = nullptr;
        root.runApp({.home = [&] {
            auto p = std::make_unique<PlainPage>([](ui::Context&) { return ui::Text("页"); });
            page = p.get();
            return p;
        }});
        root.show();
        // The page must be attached before its context can be used to open the dialog.
        settle(root);
        [[maybe_unused]] auto dialog = showEpisodes(*page->context, c.episodes);
        settle(root);
        ASSERT_EQ(root.dialogCount(), 1);
        QWidget* card = root.dialogView(0)->parentWidget();
        auto* area = qobject_cast<QAbstractScrollArea*>(keyed(root.dialogView(0), "episodes"));
        ASSERT_NE(area, nullptr);
        // A scroll bar whose maximum is zero has nothing to scroll: the whole content is in view.
        EXPECT_EQ(area->verticalScrollBar()->maximum() > 0, c.scrolls);
        if (!c.scrolls) {
            // As tall as its content, no taller.
            const QWidget* content = qobject_cast<QScrollArea*>(area)->widget();
            // The buttons wrap, so the content's height depends on its width and is asked for at
            // the width the viewport really has. One pixel is left for rounding.
            EXPECT_LE(area->viewport()->height(), content->heightForWidth(area->viewport()->width()) + 1);
        }
        // Inside the window, away from its edges, with its close button in the card.
        const QRect placed(card->mapTo(&root, QPoint()), card->size());
        EXPECT_TRUE(root.rect().adjusted(24, 24, -24, -24).contains(placed));
        const QWidget* close = keyed(root.dialogView(0), "close");
        EXPECT_TRUE(placed.contains(QRect(close->mapTo(&root, QPoint()), close->size())));
        // The content lies on the card's white, not on the window's background.
        const QImage shot = root.renderImage();
        const QPoint inside = area->viewport()->mapTo(&root, QPoint(2, 2));
        // The image is in device pixels while the point is in logical ones: at a ratio of 2, the
        // point (100, 80) is read at (200, 160).
        EXPECT_EQ(shot.pixelColor(inside * root.devicePixelRatioF()), QColor(Qt::white));
    }
}

TEST(WindowSize, APopupMenuLiesInsideTheWindowAwayFromItsEdges) {
    ui::qt::RootView root;
    root.resize(760, 560);  // inside the test platform's screen, which would move a menu of its own
    root.runApp({.home = [] {
        return std::make_unique<PlainPage>([](ui::Context&) {
            const auto menu = [](const char* key) {
                return ui::PopupMenuButton(
                    {.key = key, .entries = {{1, "修行守则"}, {2, "使用说明与常见问题"}}});
            };
            // One button stands at each end of the bar, so the menus are tried against both side
            // edges.
            return ui::Scaffold({.appBar = ui::AppBar({.title = menu("left"), .actions = {menu("right")}})});
        });
    }});
    root.show();
    settle(root);
    // A menu is a window of its own with its geometry in screen coordinates, so the root's
    // rectangle is converted to those as well.
    const QRect window(root.mapToGlobal(QPoint()), root.size());
    for (const char* key : {"right", "left"}) {
        SCOPED_TRACE(key);
        QWidget* button = keyed(&root, key);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // The click must return with the menu still open; otherwise there is no active pop-up to
        // measure.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QRect placed = menu->geometry();
        // In a 760x560 window, 8 pixels on each side leave 744x544 for the menu.
        EXPECT_TRUE(window.adjusted(8, 8, -8, -8).contains(placed));
        EXPECT_GE(placed.top(), button->mapToGlobal(QPoint(0, button->height())).y()) << "under the button";
        const QRect under(button->mapToGlobal(QPoint()), button->size());
        if (std::string(key) == "left") {
            // The menu lines up with its button unless the button is closer to the edge than the
            // margin. A button at the window's very left gives a menu 8 pixels in.
            EXPECT_EQ(placed.left(), std::max(under.left(), window.left() + 8));
        } else {
            // QRect::right() is the last column inside the rectangle. Both sides count that way,
            // so the difference is exactly the margin.
            EXPECT_EQ(placed.right(), window.right() - 8) << "as near the button as the margin lets it";
        }
        // Rows and letters have a least size, so that entries stay easy to hit and to read.
        for (QAction* a : menu->actions())
            EXPECT_GE(menu->actionGeometry(a).height(), 32) << a->text().toStdString();
        EXPECT_GE(QFontInfo(menu->font()).pixelSize(), 14);
        // Closed before the next turn, or the next search for the active pop-up could find this
        // menu again.
        menu->close();
        settle(root);
    }
}

}  // namespace
