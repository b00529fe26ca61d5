// The refresh list on screen: virtual rows, the wheel or a drag past either end, the keyboard, and
// indicators that follow the controller.

#include "find_text.h"
#include "run_task.h"
#include "screenshots.h"
#include "ui/core/ui.h"
#include "ui/qt/element_view.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/virtual_list.h"
#include "ui/qt/widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using testing_support::waitUntil;

namespace {

bool shows(QWidget* root, const QString& text) {
    for (auto* t : root->findChildren<ui::qt::TextWidget*>())
        if (t->text() == text && t->isVisibleTo(root) && t->visibleRegion().boundingRect().height() > 0)
            return true;
    return false;
}

using ui_tests::findText;

struct RefreshListFixture : ::testing::Test {
    ui::qt::ElementView view;
    std::shared_ptr<ui::RefreshController> controller = ui::RefreshController::create();
    std::shared_ptr<ui::ScrollController> scroll = ui::ScrollController::create();
    std::map<int, int> taps;  // row -> taps
    std::map<int, int> longPresses;
    int refreshes = 0;
    int loads = 0;
    int rows = 30;

    void SetUp() override {
        view.resize(400, 400);
        view.show();
        build();
        QApplication::processEvents();
    }
    void build() {
        view.setElement(ui::RefreshList({
            .count = rows,
            .builder =
                [this](int i) {
                    return ui::GestureDetector({
                        .key = "row" + std::to_string(i),
                        .child = ui::Container({.child = ui::Text("row " + std::to_string(i)), .height = 40}),
                        .onTap = [this, i] { ++taps[i]; },
                        .onLongPress = [this, i] { ++longPresses[i]; },
                    });
                },
            .controller = controller,
            .scrollController = scroll,
            .itemExtent = 40,
            .headerTexts = {.pulling = "h pulling",
                            .ready = "h ready",
                            .running = "h running",
                            .succeeded = "h done",
                            .noMore = "h none"},
            .footerTexts = {.pulling = "f pulling",
                            .ready = "f ready",
                            .running = "f running",
                            .succeeded = "f done",
                            .failed = "f failed",
                            .noMore = "f none"},
            .info = "上次更新:09:5",
            .onRefresh = [this] { ++refreshes; },
            .onLoad = [this] { ++loads; },
        }));
    }
    ui::qt::VirtualList* list() { return view.findChild<ui::qt::VirtualList*>(); }
    QScrollBar* bar() { return list()->verticalScrollBar(); }
    void toEnd() {
        scroll->jumpTo(1e6);
        QApplication::processEvents();
    }
    // One turn of the wheel over the rows: positive towards the top.
    void turn(int notches) {
        QWidget* over = list()->viewport();
        const QPointF at(200, 200);
        QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
        QApplication::processEvents();
    }
    QWidget* row(int i) {
        for (auto* t : view.findChildren<ui::qt::TextWidget*>())
            if (t->text() == "row " + QString::number(i)) {
                QWidget* w = t;
                while (w && !qobject_cast<ui::qt::TapArea*>(w)) w = w->parentWidget();
                return w;
            }
        return nullptr;
    }
    // A drag that holds still before letting go for longer than a long press takes.
    void drag(QWidget* from, int dy) {
        const QPoint start(from->width() / 2, from->height() / 2);
        QTest::mousePress(from, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 5; ++step) QTest::mouseMove(from, start + QPoint(0, dy * step / 5));
        QTest::qWait(600);
        QTest::mouseRelease(from, Qt::LeftButton, {}, start + QPoint(0, dy));
        QApplication::processEvents();
    }
};

TEST_F(RefreshListFixture, OnlyTheRowsInViewAreBuilt) {
    rows = 100000;
    build();
    QApplication::processEvents();
    EXPECT_LE(list()->mountedRows(), 11);
    scroll->jumpTo(40 * 500);
    QApplication::processEvents();
    EXPECT_TRUE(shows(&view, "row 500"));
    EXPECT_FALSE(shows(&view, "row 0"));
    EXPECT_LE(list()->mountedRows(), 11);
}

TEST_F(RefreshListFixture, TheWheelPastTheTopOpensTheHeaderAndLettingGoFarEnoughRefreshes) {
    turn(1);  // 40 pixels: not far enough
    EXPECT_TRUE(shows(&view, "h pulling"));
    EXPECT_TRUE(shows(&view, "上次更新:09:5"));
    ASSERT_TRUE(waitUntil([&] { return !shows(&view, "h pulling"); }));
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(controller->headerPhase(), ui::RefreshPhase::idle);

    turn(2);
    EXPECT_TRUE(shows(&view, "h ready"));
    ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
    EXPECT_TRUE(shows(&view, "h running"));
    EXPECT_TRUE(controller->isRefreshing());

    // It runs until the page ends it, then shows how it ended for a moment.
    QTest::qWait(1000);
    EXPECT_TRUE(shows(&view, "h running"));
    turn(2);  // no second refresh while one runs
    QTest::qWait(400);
    EXPECT_EQ(refreshes, 1);
    controller->finishRefresh();
    QApplication::processEvents();
    EXPECT_TRUE(shows(&view, "h done"));
    ASSERT_TRUE(waitUntil([&] { return !shows(&view, "h done"); }));
}

TEST_F(RefreshListFixture, TheWheelPastTheEndLoadsAndTheLastRowsStayInView) {
    toEnd();
    turn(-2);
    EXPECT_TRUE(shows(&view, "f ready"));
    EXPECT_EQ(bar()->value(), bar()->maximum());
    EXPECT_TRUE(shows(&view, "row 29"));
    ASSERT_TRUE(waitUntil([&] { return loads == 1; }));
    EXPECT_TRUE(shows(&view, "f running"));

    // While it loads, a pull past the top does nothing.
    scroll->jumpTo(0);
    QApplication::processEvents();
    turn(3);
    EXPECT_FALSE(shows(&view, "h ready"));
    QTest::qWait(400);
    EXPECT_EQ(refreshes, 0);

    controller->finishLoad(false);
    QApplication::processEvents();
    EXPECT_TRUE(shows(&view, "f failed"));
}

TEST_F(RefreshListFixture, AWheelThatIsStillScrollingToTheTopDoesNotPull) {
    scroll->jumpTo(40);
    QApplication::processEvents();
    turn(1);  // scrolls back to the top
    EXPECT_EQ(bar()->value(), 0);
    turn(3);  // at once: the same gesture, not a pull
    EXPECT_FALSE(shows(&view, "h pulling"));
    EXPECT_FALSE(shows(&view, "h ready"));
    // Still turning long after it reached the top: the same gesture.
    for (int i = 0; i < 6; ++i) {
        QTest::qWait(100);
        turn(1);
    }
    EXPECT_FALSE(shows(&view, "h pulling"));
    // Once the wheel has rested, a turn pulls.
    QTest::qWait(400);
    turn(1);
    EXPECT_TRUE(shows(&view, "h pulling"));
}

TEST_F(RefreshListFixture, ADragOverARowPastEitherEndPullsWithoutTappingOrLongPressingTheRow) {
    drag(row(1), 160);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(shows(&view, "h running"));
    EXPECT_EQ(taps[1], 0);
    EXPECT_EQ(longPresses[1], 0);
    controller->finishRefresh();

    drag(row(2), 20);  // a short drag is no pull
    EXPECT_EQ(refreshes, 1);
    QTest::mouseClick(row(3), Qt::LeftButton);  // taps still reach the rows
    EXPECT_EQ(taps[3], 1);

    toEnd();
    drag(row(28), -160);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(taps[28], 0);
    EXPECT_TRUE(shows(&view, "f running"));

    // Dragging down in the middle of the list is not a pull.
    controller->finishLoad();
    scroll->jumpTo(400);
    QApplication::processEvents();
    drag(row(12), 160);
    EXPECT_EQ(refreshes, 1);
}

// A press that no row takes (an empty list, rows that are only text) travels on to the list's
// parents; the drag that follows is still a pull.
TEST_F(RefreshListFixture, ADragDownRefreshesWhateverTheListShows) {
    struct Case {
        const char* name;
        int rows;
        bool tappable;
    };
    for (const Case& c : {Case{"tappable rows", 30, true}, Case{"rows of text", 30, false},
                          Case{"no rows", 0, false}}) {
        SCOPED_TRACE(c.name);
        rows = c.rows;
        if (c.tappable) {
            build();
        } else {
            view.setElement(ui::RefreshList({
                .count = rows,
                .builder = [](int i) { return ui::Text("row " + std::to_string(i)); },
                .controller = controller,
                .headerTexts = {.running = "h running"},
                .onRefresh = [this] { ++refreshes; },
                .onLoad = [this] { ++loads; },
            }));
        }
        QApplication::processEvents();
        refreshes = 0;
        // The press goes where the mouse would send it: to the innermost widget under the pointer.
        QWidget* rowsView = list()->viewport();
        QWidget* under = rowsView->childAt(rowsView->width() / 2, 100);
        drag(under ? under : rowsView, 160);
        EXPECT_EQ(refreshes, 1);
        EXPECT_TRUE(shows(&view, "h running"));
        EXPECT_EQ(loads, 0);
        controller->finishRefresh();
        ASSERT_TRUE(waitUntil([&] { return !shows(&view, "h running"); }));
    }
}

TEST_F(RefreshListFixture, TheKeyboardRefreshesAndLoadsWithoutPulling) {
    list()->setFocus();
    QTest::keyClick(list(), Qt::Key_F5);
    EXPECT_EQ(refreshes, 1);
    controller->finishRefresh();

    QTest::keyClick(list(), Qt::Key_Down);  // not at the end: it scrolls
    EXPECT_EQ(loads, 0);
    EXPECT_GT(bar()->value(), 0);

    toEnd();
    QTest::keyClick(list(), Qt::Key_PageDown);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(shows(&view, "f running"));
    controller->finishLoad(true, true);
    QApplication::processEvents();
    EXPECT_TRUE(shows(&view, "f none"));
    ASSERT_TRUE(waitUntil([&] { return !shows(&view, "f none"); }));

    // Nothing more: the key says so again and loads nothing.
    QTest::keyClick(list(), Qt::Key_End);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(shows(&view, "f none"));
}

// With nothing more to load, a pull past the end says so again instead of offering a load.
TEST_F(RefreshListFixture, AWheelPastTheEndWithNothingMoreSaysSoAndLoadsNothing) {
    toEnd();
    controller->finishLoad(true, true);
    ASSERT_TRUE(waitUntil([&] { return !shows(&view, "f none"); }));
    turn(-3);
    EXPECT_TRUE(shows(&view, "f none"));
    EXPECT_FALSE(shows(&view, "f ready"));
    EXPECT_TRUE(shows(&view, "row 29"));
    QTest::qWait(400);  // the wheel rested: let go
    EXPECT_TRUE(shows(&view, "f none"));
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(controller->hasNoMore());
}

// Rows measured as they come (no fixed height): a page of rows appended at the end leaves the rows
// in view where they were, with the new ones below.
TEST_F(RefreshListFixture, RowsAppendedAtTheEndLeaveTheRowsInViewInPlace) {
    auto measured = [this](int count) {
        view.setElement(ui::RefreshList({
            .count = count,
            .builder =
                [](int i) {
                    return ui::Padding(ui::EdgeInsets::all(50), ui::Text("row " + std::to_string(i)));
                },
            .controller = controller,
            .scrollController = scroll,
            .onLoad = [this] { ++loads; },
        }));
        QApplication::processEvents();
    };
    measured(13);
    for (int i = 0; i < 5; ++i) toEnd();  // the estimates settle as the rows are measured
    ASSERT_TRUE(shows(&view, "row 12"));
    QWidget* last = findText(&view, "row 12");
    const int y = last->mapTo(&view, QPoint()).y();
    measured(23);
    ASSERT_TRUE(shows(&view, "row 12"));
    EXPECT_EQ(findText(&view, "row 12")->mapTo(&view, QPoint()).y(), y);
    toEnd();
    EXPECT_TRUE(shows(&view, "row 22"));
}

// The footer takes its room from the rows' view: opening and closing it at the end of the list
// keeps the last row against it, never a gap.
TEST_F(RefreshListFixture, TheLastRowStaysAgainstTheFooterAsItOpensAndCloses) {
    view.setElement(ui::RefreshList({
        .count = 10,
        .builder =
            [](int i) { return ui::Padding(ui::EdgeInsets::all(50), ui::Text("row " + std::to_string(i))); },
        .controller = controller,
        .scrollController = scroll,
        .footerTexts = {.running = "f running", .succeeded = "f done"},
        .onLoad = [this] { ++loads; },
    }));
    for (int i = 0; i < 5; ++i) toEnd();
    auto gapBelowLastRow = [&] {
        QWidget* last = findText(&view, "row 9")->parentWidget();  // the row: its padding
        return list()->viewport()->height() - last->mapTo(list()->viewport(), QPoint(0, last->height())).y();
    };
    ASSERT_EQ(gapBelowLastRow(), 0);
    turn(-3);  // opens it farther than it stays
    EXPECT_EQ(gapBelowLastRow(), 0);
    ASSERT_TRUE(waitUntil([&] { return loads == 1; }));
    EXPECT_TRUE(shows(&view, "f running"));
    EXPECT_EQ(gapBelowLastRow(), 0);
    controller->finishLoad();
    ASSERT_TRUE(waitUntil([&] { return !shows(&view, "f done"); }));
    EXPECT_EQ(gapBelowLastRow(), 0);
}

// A page may leave as it refreshes: the list goes while its handler runs.
TEST_F(RefreshListFixture, AHandlerMayTakeTheListOffTheScreen) {
    view.setElement(ui::RefreshList({
        .count = 3,
        .builder = [](int i) { return ui::Text("row " + std::to_string(i)); },
        .controller = controller,
        .onRefresh = [this] { view.setElement({}); },
        .onLoad = [this] { view.setElement({}); },
    }));
    QApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(list(), &press);  // no release: the list is gone by then
    EXPECT_EQ(view.findChild<ui::qt::VirtualList*>(), nullptr);
    controller->finishRefresh();
}

// Each picture shows its indicator's text whole in the view, in the band next to the rows: the
// header's just above the first row, the footer's just below the last.
TEST_F(RefreshListFixture, ScreenshotsOfTheIndicators) {
    using testing_support::screenshotPath;
    const auto place = [this](const QString& text) {
        ui::qt::TextWidget* shown = findText(&view, text);
        if (!shown) return QRect();
        EXPECT_LE(shown->fontMetrics().horizontalAdvance(text), shown->width()) << "cut: " << text.toStdString();
        return QRect(shown->mapTo(&view, QPoint()), shown->size());
    };
    const int band = 56;  // an open indicator
    const auto headerShows = [&](const QString& text) {
        const QRect indicator = place(text), first = place("row 0");
        EXPECT_TRUE(view.rect().contains(indicator)) << text.toStdString();
        EXPECT_FALSE(first.isEmpty());
        EXPECT_LE(indicator.bottom(), first.top()) << text.toStdString();
        EXPECT_LT(first.top() - indicator.bottom(), band) << text.toStdString();
    };
    turn(3);
    ASSERT_TRUE(view.grab().save(screenshotPath("refresh_list_header_ready.png")));
    headerShows("h ready");
    ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
    QApplication::processEvents();  // the layout the running header asked for, as a screen draws it
    ASSERT_TRUE(view.grab().save(screenshotPath("refresh_list_header_running.png")));
    headerShows("h running");
    controller->finishRefresh();
    toEnd();
    QTest::keyClick(list(), Qt::Key_End);
    ASSERT_TRUE(view.grab().save(screenshotPath("refresh_list_footer_running.png")));
    const QRect footer = place("f running"), last = place("row 29");
    EXPECT_TRUE(view.rect().contains(footer));
    EXPECT_FALSE(last.isEmpty());
    EXPECT_GE(footer.top(), last.bottom());
    EXPECT_LT(footer.top() - last.bottom(), band);
    std::cout << "screenshots: " << screenshotPath("refresh_list_*.png").toStdString() << "\n";
}

}  // namespace
