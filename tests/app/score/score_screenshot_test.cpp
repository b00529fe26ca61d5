// The grades page and a score report of the sample service, on the Qt renderer, rendered to PNG
// files a reviewer can open; and the report dialog of a report written in the editor, with what it
// is there to show.

#include "common/data_access/webApi/vudo_zav_services.h"
#include "page_test.h"
#include "pages/score/main/state.h"
#include "pages/score/pdfreport/state.h"
#include "platform/html/html_view.h"
#include "platform/richtext/content_text.h"
#include "platform/richtext/delta.h"
#include "sample_service.h"
#include "screen_checks.h"
#include "screenshots.h"
#include "source_tree.h"
#include "ui/qt/element_view.h"
#include "ui/qt/root_view.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include <iostream>

namespace {

using Phase = ui::PdfViewerStatus::Phase;
using testing_support::runTask;
using testing_support::waitUntil;

using testing_support::screenshotPath;

class ScoreScreens : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        sample = std::make_unique<sample_service::SampleService>(sample_service::Options{server.baseUrl(), {}});
        sample->install(server);
        // The service operations talk to the sample service's own roots.
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.serviceBaseUrl = sample->roots().college;
        platform::setSettings(settings);
        WebApi::_resetForTests();
    }

    template <typename S>
    std::shared_ptr<S> shown(ui::qt::RootView& root) {
        auto* page = dynamic_cast<fw::PageInstance*>(root.topPage());
        return page ? page->state<S>() : nullptr;
    }

    QImage render(ui::qt::RootView& root, const char* name) {
        root.flush();
        QApplication::processEvents();
        root.flush();
        const QString path = screenshotPath(name);
        const QImage image = root.renderImage();
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        std::cout << "screenshot: " << path.toStdString() << "\n";
        return image;
    }

    // The grades page as the application's first page, in a window of 1280 x 720.
    void showGrades(ui::qt::RootView& root) {
        root.resize(1280, 720);
        ui::Application app = createApp();
        app.home = [this] { return routes->buildPage("score_main_page"); };
        root.runApp(std::move(app));
        root.show();
    }

    std::unique_ptr<sample_service::SampleService> sample;
};

// How many dark pixels (the page's letters) the picture shows below the viewer's bar, in x from
// `left` on.
int inkOnThePage(const QImage& image, int left = 0) {
    int ink = 0;
    for (int y = 100; y < image.height(); ++y)
        for (int x = left; x < image.width(); ++x) ink += QColor(image.pixel(x, y)).lightness() < 100;
    return ink;
}

TEST_F(ScoreScreens, TheSampleStudentsGradesAndYearReport) {
    const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
    ASSERT_TRUE(user && user->accessToken);
    signIn(user->toJson());

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    showGrades(root);
    ASSERT_TRUE(waitUntil([&] {
        const auto state = shown<IndexState>(root);
        return state && state->scores && !state->yearReportLink.empty();
    }));
    const auto grades = shown<IndexState>(root);
    EXPECT_EQ(grades->yearReportName, "2026 年度成绩单");
    ASSERT_EQ(grades->levels.size(), 2u);
    EXPECT_EQ(grades->levels[1].level, "基础班二年级");
    EXPECT_FALSE(grades->scores->empty());
    // Both reports by name above the first score, once the page's layout has caught up with them.
    const QString yearReport = "2026 年度成绩单", allReports = QString::fromStdString(grades->allReportName);
    EXPECT_TRUE(waitUntil([&] {
        root.flush();
        return page_test::textShownWhole(root, yearReport) && page_test::textShownWhole(root, allReports);
    }));
    render(root, "score_main_page.png");
    EXPECT_TRUE(page_test::textShownWhole(root, yearReport));
    EXPECT_TRUE(page_test::textShownWhole(root, allReports));
    EXPECT_TRUE(page_test::textLiesInside(root, "JC201"));

    // The year's report button, then the app bar's bookmark button.
    [[maybe_unused]] QCoro::Task<ui::Value> opened =
        root.navigator().pushNamed("score_pdf_page", {{"link", grades->yearReportLink}});
    std::shared_ptr<PdfReportState> report;
    ASSERT_TRUE(waitUntil([&] {
        report = shown<PdfReportState>(root);
        return report && report->viewerKey->status().phase == Phase::ready;
    }));
    const ui::PdfViewerStatus& status = report->viewerKey->status();
    ASSERT_FALSE(status.bookmarks.empty());
    EXPECT_EQ(status.bookmarks.front().title, "2026 年度成绩单");
    EXPECT_GE(status.pageCount, 2);
    // The first page's letters, once the viewer has drawn them.
    EXPECT_TRUE(waitUntil([&] { return inkOnThePage(root.renderImage()) > 500; }));
    EXPECT_GT(inkOnThePage(render(root, "score_pdf_report.png")), 500);
    report->viewerKey->openBookmarkPanel();
    EXPECT_TRUE(report->viewerKey->status().bookmarkPanelOpen);
    // The bookmarks on the left, the year's report first, and the page beside them, drawn again
    // at the width left to it.
    std::vector<QTreeView*> trees;
    int besideTree = 0;
    EXPECT_TRUE(waitUntil([&] {
        trees = page_test::shownWidgets<QTreeView>(
            root, [](const QTreeView& t) { return t.objectName() == QLatin1String("bookmarkTree"); });
        if (trees.size() != 1) return false;
        besideTree = page_test::placeIn(root, *trees.front()).right() + 1;
        return inkOnThePage(root.renderImage(), besideTree) > 500;
    }));
    const QImage bookmarks = render(root, "score_pdf_bookmarks.png");
    ASSERT_EQ(trees.size(), 1u);
    const QTreeView& tree = *trees.front();
    EXPECT_TRUE(page_test::liesInside(root, tree));
    EXPECT_LT(besideTree, root.width() / 2);
    const QModelIndex first = tree.model()->index(0, 0);
    EXPECT_EQ(first.data().toString(), "2026 年度成绩单");
    EXPECT_TRUE(page_test::liesInside(root, *tree.viewport(), tree.visualRect(first)));
    EXPECT_GT(inkOnThePage(bookmarks, besideTree), 500);
}

// A report handed in from the editor, with a link and a picture, in the grades page's dialog: read
// as the report view reads it, not shown as the editor's markup.
TEST_F(ScoreScreens, TheReportDialogOfAReportWrittenInTheEditor) {
    const std::optional<UserInfo> user = runTask(VudoZavServices::login("20260001", "sample-pass")).user;
    ASSERT_TRUE(user && user->accessToken);
    signIn(user->toJson());
    platform::richtext::Document report;
    report.append("读感应篇的体会");
    report.endLine();
    report.append("详见");
    report.append("讲义", {{"link", "https://example.org/site/introduction"}});
    report.append("：");
    report.endLine();
    report.appendEmbed({"image", testing_support::drawnPictureAddress()});
    report.endLine();
    const auto content = platform::richtext::contentFromDelta(report.toJsonText());
    ASSERT_TRUE(content.ok()) << content.error;
    ASSERT_TRUE(
        runTask(VudoZavServices::reportSubmit(QString::fromStdString(*user->accessToken), 204,
                                              VudoZavServices::Json{{"content", *content.text}, {"id", 204}}))
            .success);

    ui::qt::RootView root(nullptr, testing_support::sourcePath(QStringLiteral("data/ui_assets")));
    showGrades(root);
    QWidget* button = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        button = root.findChild<QWidget*>("report204");
        return button && button->isVisibleTo(&root);
    }));
    QTest::mouseClick(button, Qt::LeftButton);
    const platform::html::HtmlView* shown = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        if (root.dialogCount() != 1) return false;
        const auto views = page_test::shownWidgets<platform::html::HtmlView>(*root.dialogView(0));
        shown = views.size() == 1 && !views.front()->isLoading() ? views.front() : nullptr;
        return shown != nullptr;
    }));
    render(root, "score_report_dialog.png");
    EXPECT_TRUE(page_test::liesInside(root, *shown));
    EXPECT_EQ(shown->document()->toPlainText().trimmed(),
              QString::fromUtf8("读感应篇的体会\n详见讲义：\n\uFFFC"));
    EXPECT_TRUE(
        page_test::liesInside(root, *shown, shown->linkRect("https://example.org/site/introduction")));
    ASSERT_EQ(shown->pictureCount(), 1);
    EXPECT_GT(shown->pictureRect(0).height(), 20);
    EXPECT_TRUE(page_test::liesInside(root, *shown, shown->pictureRect(0)));
    EXPECT_TRUE(page_test::shownTexts(root, QString::fromStdString(*content.text)).empty());
}

}  // namespace
