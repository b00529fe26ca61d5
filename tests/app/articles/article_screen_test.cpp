// The article lists on the Qt renderer: what the indicators say while the wheel pulls past either
// end, a drag with the mouse over the empty list, and PNG files of both lists a reviewer can open.

#include "article_fixture.h"
#include "ui/qt/root_view.h"
#include "ui/qt/text_widget.h"
#include "ui/qt/virtual_list.h"
#include "screenshots.h"
#include "source_tree.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QDir>
#include <QTest>
#include <QWheelEvent>

#include <iostream>

namespace {

using namespace articles_test;
using testing_support::waitUntil;

using testing_support::screenshotPath;

bool shows(QWidget* root, const char* text) {
    for (auto* t : root->findChildren<ui::qt::TextWidget*>())
        if (t->text() == QString::fromUtf8(text) && t->isVisibleTo(root) &&
            t->visibleRegion().boundingRect().height() > 0)
            return true;
    return false;
}

class ArticleScreen : public ArticleTest, public ::testing::WithParamInterface<ListCase> {
  protected:
    void SetUp() override {
        ArticleTest::SetUp();
        root = std::make_unique<ui::qt::RootView>(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
        root->resize(1280, 720);
        // The pictures: each post's in a colour of its own, the placeholder in grey.
        server.route("GET", "/blog/wp-content/uploads/*", [](const loopback_http::Request& r) {
            const bool placeholder = r.path().endsWith(".jpg");
            QImage picture(placeholder ? QSize(106, 150) : QSize(300, 300), QImage::Format_RGB32);
            picture.fill(placeholder ? QColor("#bdbdbd") : QColor::fromHsv(int(qHash(r.path()) % 360), 90, 200));
            QByteArray png;
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            picture.save(&out, placeholder ? "JPG" : "PNG");
            return Response::withContentType(placeholder ? "image/jpeg" : "image/png", png);
        });
    }
    void TearDown() override {
        root.reset();
        ArticleTest::TearDown();
    }

    std::shared_ptr<articles::ArticleListState> shownState() {
        auto* page = dynamic_cast<fw::PageInstance*>(root->topPage());
        return page ? page->state<articles::ArticleListState>() : nullptr;
    }
    // Neither the overlay nor a refresh or a load of the list runs, and `rows` rows are shown.
    bool settledOn(std::size_t rows) {
        const auto state = shownState();
        return state && state->list.size() == rows && !state->refreshController->isRefreshing() &&
               !state->refreshController->isLoading();
    }
    // One turn of the wheel over the rows: positive towards the top.
    void turn(int notches) {
        QWidget* over = root->findChild<ui::qt::VirtualList*>()->viewport();
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent e(at, over->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
        QApplication::processEvents();
    }
    void render(const std::string& name) {
        root->flush();
        QApplication::processEvents();
        const QString path = screenshotPath(QString::fromStdString(name));
        ASSERT_TRUE(root->renderImage().save(path));
        std::cout << "screenshot: " << path.toStdString() << "\n";
    }

    std::unique_ptr<ui::qt::RootView> root;
};

INSTANTIATE_TEST_SUITE_P(BothBlogs, ArticleScreen, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.route).substr(0, 4); });

TEST_P(ArticleScreen, TheIndicatorsSayHowFarTheWheelPulledAndWhatRuns) {
    const ListCase& list = GetParam();
    fill(blogOf(list), 25);
    blogOf(list).posts[0].title = "念佛与生活 &#8211; 讲座摘录 &amp; 问答";
    blogOf(list).posts[1].featuredMedia = 0;
    ui::Application app = createApp();
    app.home = [this, route = list.route] { return routes->buildPage(route); };
    root->runApp(std::move(app));
    root->show();
    ASSERT_TRUE(waitUntil([&] { return settledOn(10); }));
    EXPECT_TRUE(shows(root.get(), list.title));
    // The rows are drawn on the renderer's next pass after the state has them.
    EXPECT_TRUE(waitUntil([&] { return shows(root.get(), "念佛与生活 – 讲座摘录 & 问答"); }));
    QTest::qWait(1200);  // the opening's indicators have closed; the pictures are in
    render(std::string(list.route) + ".png");

    // Past the top: not far enough, then far enough; letting go refreshes.
    turn(1);
    EXPECT_TRUE(shows(root.get(), "正在网络读取中..."));
    EXPECT_TRUE(shows(root.get(), "上次更新:09:5"));
    ASSERT_TRUE(waitUntil([&] { return !shows(root.get(), "正在网络读取中..."); }));
    EXPECT_EQ(postRequests(list).size(), 1);
    turn(2);
    EXPECT_TRUE(shows(root.get(), "完成"));
    render(std::string(list.route) + "_pulled.png");
    ASSERT_TRUE(waitUntil([&] { return postRequests(list).size() == 2 && settledOn(10); }));
    EXPECT_TRUE(shows(root.get(), "加载完成"));
    ASSERT_TRUE(waitUntil([&] { return !shows(root.get(), "加载完成"); }));

    // Past the end: the same, with the footer's texts; letting go loads the next page.
    shownState()->scrollController->jumpTo(1e6);
    QTest::qWait(400);  // the wheel is at rest
    shownState()->scrollController->jumpTo(1e6);
    QApplication::processEvents();
    turn(-1);
    EXPECT_TRUE(shows(root.get(), "正在网络读取中..."));
    ASSERT_TRUE(waitUntil([&] { return !shows(root.get(), "正在网络读取中..."); }));
    turn(-2);
    EXPECT_TRUE(shows(root.get(), "加载完成."));
    ASSERT_TRUE(waitUntil([&] { return shows(root.get(), "加载中...") || settledOn(20); }));
    ASSERT_TRUE(waitUntil([&] { return settledOn(20); }));
    EXPECT_TRUE(shows(root.get(), "加载完成"));
    render(std::string(list.route) + "_more.png");
}

// A failed opening leaves the list empty; pulling it down with the mouse asks again, as the wheel
// does.
TEST_P(ArticleScreen, ADragDownOverTheEmptyListAfterAFailedOpeningAsksAgain) {
    const ListCase& list = GetParam();
    fill(blogOf(list), 3);
    server.enqueue(Response::status(500, "Internal Server Error"));
    ui::Application app = createApp();
    app.home = [this, route = list.route] { return routes->buildPage(route); };
    root->runApp(std::move(app));
    root->show();
    ASSERT_TRUE(waitUntil([&] { return postRequests(list).size() == 1 && settledOn(0); }));
    QTest::qWait(1200);  // the opening's indicators have closed

    QWidget* rows = root->findChild<ui::qt::VirtualList*>()->viewport();
    const QPoint start(rows->width() / 2, rows->height() / 3);
    QTest::mousePress(rows, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 8; ++step) QTest::mouseMove(rows, start + QPoint(0, 20 * step));
    EXPECT_TRUE(shows(root.get(), "完成"));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, start + QPoint(0, 160));
    ASSERT_TRUE(waitUntil([&] { return postRequests(list).size() == 2 && settledOn(3); }));
}

}  // namespace
