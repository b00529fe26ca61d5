// The PDF viewer kind on the Qt renderer: a real document with an outline, its bookmark panel (and
// back requests while it is open), page navigation and zoom (the page in view kept), documents that
// cannot be shown, and rebuilds.

#include "console_lines.h"
#include "documents.h"
#include "run_task.h"
#include "ui/core/content.h"
#include "ui/core/pdf_viewer.h"
#include "ui/qt/element_view.h"
#include "ui/qt/root_view.h"
#include "screenshots.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPdfView>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <iostream>

namespace {

using Phase = ui::PdfViewerStatus::Phase;
using pdf_test::ScriptedSource;
using testing_support::waitUntil;

using pdf_test::kReport;

using testing_support::screenshotPath;

// Dark pixels: the text drawn on a page.
int ink(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 100;
    }
    return dark;
}

class PdfViewerKind : public ::testing::Test {
  protected:
    void SetUp() override {
        view.resize(800, 1000);
        view.show();
    }

    void show(std::string address, std::shared_ptr<ui::PdfViewerController> c = nullptr) {
        view.setElement(ui::PdfViewer({.key = "viewer", .address = std::move(address),
                                       .headers = {{"Authorization", "Bearer t0k"}}, .source = source,
                                       .controller = c ? c : controller}));
    }
    bool settled(const std::shared_ptr<ui::PdfViewerController>& c = nullptr) {
        const auto& ctl = c ? c : controller;
        return waitUntil([&] { return ctl->status().phase == Phase::ready || ctl->status().phase == Phase::failed; });
    }
    template <typename W>
    W* child(const char* name) {
        // Under the viewer shown now: one that was replaced may not be deleted yet.
        QWidget* root = view.rootWidget();
        W* w = root ? root->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_TRUE(w) << name;
        return w;
    }
    // The visible part of the document once its pages are drawn.
    QImage drawnPages() {
        auto* pdf = child<QPdfView>("pdfView");
        QImage image;
        waitUntil([&] {
            image = pdf->viewport()->grab().toImage();
            return ink(image) > 100;
        });
        return image;
    }

    ui::qt::ElementView view;
    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    std::shared_ptr<ui::PdfViewerController> controller = ui::PdfViewerController::create();
};

TEST_F(PdfViewerKind, AReportOpensOnItsFirstPageWithItsOutline) {
    source->serve(kReport, pdf_test::scoreReport());
    show(kReport);
    ASSERT_TRUE(settled());
    const ui::PdfViewerStatus& s = controller->status();
    EXPECT_EQ(s.phase, Phase::ready);
    EXPECT_EQ(s.pageCount, 3);
    EXPECT_EQ(s.page, 0);
    EXPECT_TRUE(s.fitToWidth);
    EXPECT_FALSE(s.bookmarkPanelOpen);
    EXPECT_EQ(s.bookmarks, (std::vector<ui::PdfBookmark>{{"总览", 0, 0},
                                                         {"基础班一年级", 1, 0},
                                                         {"JC101 佛学概论", 1, 1},
                                                         {"基础班二年级", 2, 0}}));
    ASSERT_EQ(source->fetches.size(), 1u);
    EXPECT_EQ(source->fetches[0].headers, (ui::PdfHeaders{{"Authorization", "Bearer t0k"}}));
    EXPECT_EQ(child<QLabel>("pageLabel")->text(), "1 / 3");
    // The fitting zoom is the one of the width the viewer was laid out at.
    EXPECT_EQ(child<QLabel>("zoomLabel")->text(), QString("%1%").arg(std::lround(s.zoom * 100)));
    EXPECT_GT(s.zoom, 0.5);
    EXPECT_FALSE(child<QToolButton>("previousPage")->isEnabled());
    EXPECT_TRUE(child<QToolButton>("nextPage")->isEnabled());

    const QImage pages = drawnPages();
    EXPECT_GT(ink(pages), 100);
    // Fit to width: the page's white reaches from one margin to the other.
    EXPECT_EQ(pages.pixelColor(pages.width() / 2, pages.height() / 2), QColor(Qt::white));
    const QString path = screenshotPath("pdf_viewer_page1.png");
    ASSERT_TRUE(view.grab().save(path)) << path.toStdString();
    std::cout << "screenshot: " << path.toStdString() << "\n";
}

TEST_F(PdfViewerKind, TheBookmarkPanelListsTheOutlineAndOpensItsPages) {
    source->serve(kReport, pdf_test::scoreReport());
    show(kReport);
    ASSERT_TRUE(settled());
    auto* panel = child<QWidget>("bookmarkPanel");
    EXPECT_FALSE(panel->isVisible());

    controller->openBookmarkPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(controller->status().bookmarkPanelOpen);
    auto* tree = child<QTreeView>("bookmarkTree");
    ASSERT_TRUE(tree->isVisible());
    const QAbstractItemModel* model = tree->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->index(1, 0).data().toString(), "基础班一年级");
    EXPECT_EQ(model->index(0, 0, model->index(1, 0)).data().toString(), "JC101 佛学概论");

    const QModelIndex last = model->index(2, 0);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(last).center());
    EXPECT_EQ(controller->status().page, 2);
    EXPECT_EQ(child<QLabel>("pageLabel")->text(), "3 / 3");
    // The page jumped to is drawn, not left blank.
    EXPECT_GT(ink(drawnPages()), 100);
    const QString path = screenshotPath("pdf_viewer_bookmarks.png");
    ASSERT_TRUE(view.grab().save(path)) << path.toStdString();
    std::cout << "screenshot: " << path.toStdString() << "\n";

    child<QToolButton>("closeBookmarks")->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(controller->status().bookmarkPanelOpen);
}

// A page of the navigator that shows one element.
class ShowsElement : public ui::Page {
  public:
    explicit ShowsElement(ui::Element element) : element_(std::move(element)) {}
    ui::Element build() override { return element_; }
    void attach(ui::Context&, std::function<void()>) override {}

  private:
    ui::Element element_;
};

// Esc, Alt+Left and the mouse's back button close an open bookmark panel first (the whole viewer's
// page closed), and the page with the panel closed.
TEST_F(PdfViewerKind, ABackRequestClosesAnOpenBookmarkPanelBeforeThePage) {
    source->serve(kReport, pdf_test::scoreReport());
    ui::qt::RootView root;
    root.resize(800, 600);
    root.runApp({.title = "pdf",
                 .home = [] { return std::make_unique<ShowsElement>(ui::Text("成绩查询")); },
                 .routes = [this](const std::string&, const ui::Args&) -> std::unique_ptr<ui::Page> {
                     return std::make_unique<ShowsElement>(ui::PdfViewer(
                         {.key = "viewer", .address = kReport, .source = source, .controller = controller}));
                 }});
    root.show();
    struct Request {
        const char* name;
        std::function<void(QWidget*)> send;  // to the widget with the focus
    };
    const Request requests[] = {
        {"Esc", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Alt+Left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); }},
        {"the mouse's back button", [](QWidget* w) { QTest::mouseClick(w, Qt::BackButton); }},
    };
    std::vector<QCoro::Task<ui::Value>> opened;
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        opened.push_back(root.navigator().pushNamed("score_pdf_page"));
        ASSERT_TRUE(settled());
        ASSERT_EQ(root.pageCount(), 2);
        controller->openBookmarkPanel();
        auto* tree = root.topPageView()->findChild<QTreeView*>("bookmarkTree");
        ASSERT_NE(tree, nullptr);
        tree->setFocus();
        QApplication::processEvents();

        r.send(tree);
        EXPECT_FALSE(controller->status().bookmarkPanelOpen);
        EXPECT_EQ(root.pageCount(), 2) << "the viewer's page closed with the panel";

        r.send(QApplication::focusWidget() ? QApplication::focusWidget() : root.topPageView());
        EXPECT_EQ(root.pageCount(), 1);
        QApplication::processEvents();
    }
}

// Qt PDF warned with unset numbers for each bookmark whose destination is not an /XYZ one, at every
// opening ("bookmark with invalid location and/or zoom 0 0 1.2e-32"). Such bookmarks open their
// pages like any other, without a line; one that leads to no page is told in the viewer's words.
TEST_F(PdfViewerKind, AnOutlineIsReadWithoutMeaninglessConsoleLines) {
    struct Case {
        const char* name;
        QByteArray document;
        int firstPage;        // the first bookmark's page
        const char* told;     // the viewer's line, or "" for none
    };
    const Case cases[] = {
        {"places on their pages", pdf_test::scoreReport(), 0, ""},
        {"the tops of their pages at the window's width", pdf_test::fittingBookmarks(), 0, ""},
        {"a bookmark to no page", pdf_test::aBookmarkToNoPage(), -1,
         "1 of the outline's 4 bookmarks lead to no page of the document; they open the nearest one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.document.isEmpty());
        source->serve(kReport, c.document);
        const auto ctl = ui::PdfViewerController::create();
        testing_support::ConsoleLines console;
        view.setElement(ui::PdfViewer({.key = c.name, .address = kReport, .source = source, .controller = ctl}));
        ASSERT_TRUE(settled(ctl));
        ASSERT_EQ(ctl->status().phase, Phase::ready);
        const auto& marks = ctl->status().bookmarks;
        ASSERT_EQ(marks.size(), 4u);
        EXPECT_EQ(marks[0].page, c.firstPage);
        EXPECT_EQ(marks[1].page, 1);
        EXPECT_EQ(marks[3].page, 2);
        for (const auto& line : console.lines()) EXPECT_NE(line.category, "qt.pdf.bookmarks") << line.text;
        const QStringList told = console.texts("college.ui.pdf");
        EXPECT_EQ(told, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
    }
}

TEST_F(PdfViewerKind, ADocumentWithoutOutlineSaysSoInThePanel) {
    source->serve(kReport, pdf_test::withoutBookmarks());
    show(kReport);
    ASSERT_TRUE(settled());
    controller->openBookmarkPanel();
    EXPECT_TRUE(controller->status().bookmarks.empty());
    EXPECT_FALSE(child<QTreeView>("bookmarkTree")->isVisible());
    auto* none = child<QLabel>("noBookmarks");
    EXPECT_TRUE(none->isVisible());
    EXPECT_EQ(none->text(), "此文件没有书签");
}

TEST_F(PdfViewerKind, DocumentsThatCannotBeShownShowTheirFailure) {
    const QByteArray report = pdf_test::scoreReport();
    struct Case {
        const char* name;
        std::string address;
        std::optional<QByteArray> bytes;  // none: the download fails
        const char* text;
    };
    const Case cases[] = {
        {"an HTML page", kReport, QByteArray("<html><body>请先登录</body></html>"), ui::pdf_texts::unreadable},
        {"cut in half", kReport, report.left(report.size() / 2), ui::pdf_texts::unreadable},
        {"only the header", kReport, QByteArray("%PDF-1.4\n"), ui::pdf_texts::unreadable},
        {"nothing", kReport, QByteArray(), ui::pdf_texts::unreadable},
        {"noise", kReport, QByteArray(4096, '\x9c'), ui::pdf_texts::unreadable},
        {"a failed download", kReport, std::nullopt, ui::pdf_texts::downloadFailed},
        {"no address", "", std::nullopt, ui::pdf_texts::downloadFailed},
    };
    for (const Case& c : cases) {
        source->documents.clear();
        if (c.bytes) {
            source->serve(kReport, *c.bytes);
        } else {
            source->documents[kReport] = std::nullopt;
        }
        const auto ctl = ui::PdfViewerController::create();
        view.setElement(ui::PdfViewer({.key = c.name, .address = c.address, .headers = {}, .source = source,
                                       .controller = ctl}));
        ASSERT_TRUE(settled(ctl)) << c.name;
        EXPECT_EQ(ctl->status().phase, Phase::failed) << c.name;
        EXPECT_EQ(ctl->status().failureText, c.text) << c.name;
        EXPECT_EQ(ctl->status().pageCount, 0) << c.name;
        auto* message = child<QLabel>("pdfMessage");
        EXPECT_TRUE(message->isVisible()) << c.name;
        EXPECT_EQ(message->text(), QString::fromUtf8(c.text)) << c.name;
        EXPECT_FALSE(child<QToolButton>("nextPage")->isEnabled()) << c.name;
        EXPECT_FALSE(child<QToolButton>("zoomIn")->isEnabled()) << c.name;
        // Commands on a viewer without a document change nothing.
        ctl->showPage(1);
        EXPECT_EQ(ctl->status().page, 0) << c.name;
    }
    const QString path = screenshotPath("pdf_viewer_unreadable.png");
    source->serve(kReport, QByteArray("<html></html>"));
    view.setElement(ui::PdfViewer({.key = "html", .address = kReport, .headers = {}, .source = source,
                                   .controller = controller}));
    ASSERT_TRUE(settled());
    ASSERT_TRUE(view.grab().save(path));
    std::cout << "screenshot: " << path.toStdString() << "\n";
}

TEST_F(PdfViewerKind, PagesAndZoomFollowTheToolbarAndTheController) {
    source->serve(kReport, pdf_test::scoreReport());
    show(kReport);
    ASSERT_TRUE(settled());
    auto* next = child<QToolButton>("nextPage");
    auto* previous = child<QToolButton>("previousPage");

    next->click();
    EXPECT_EQ(controller->status().page, 1);
    EXPECT_TRUE(previous->isEnabled());
    next->click();
    EXPECT_EQ(controller->status().page, 2);
    EXPECT_FALSE(next->isEnabled());
    previous->click();
    EXPECT_EQ(controller->status().page, 1);

    struct Jump {
        int asked;
        int shown;
    };
    for (const Jump j : {Jump{0, 0}, Jump{99, 2}, Jump{-3, 0}, Jump{1, 1}}) {
        controller->showPage(j.asked);
        EXPECT_EQ(controller->status().page, j.shown) << j.asked;
    }

    const double fit = controller->status().zoom;
    EXPECT_GT(fit, 0.5);
    child<QToolButton>("zoomIn")->click();
    EXPECT_FALSE(controller->status().fitToWidth);
    EXPECT_NEAR(controller->status().zoom, fit * 1.25, 1e-9);
    EXPECT_EQ(child<QLabel>("zoomLabel")->text(), QString("%1%").arg(std::lround(fit * 125)));
    child<QToolButton>("zoomOut")->click();
    child<QToolButton>("zoomOut")->click();
    EXPECT_NEAR(controller->status().zoom, fit / 1.25, 1e-9);
    controller->setZoom(100.0);
    EXPECT_EQ(controller->status().zoom, 4.0);
    controller->setZoom(0.01);
    EXPECT_EQ(controller->status().zoom, 0.25);
    child<QToolButton>("fitWidth")->click();
    EXPECT_TRUE(controller->status().fitToWidth);
    EXPECT_NEAR(controller->status().zoom, fit, 1e-9);
    EXPECT_EQ(controller->status().page, 1);
}

// The counter keeps naming the page in view as the zoom or the width changes: QPdfView kept its
// scroll offset, which at the new zoom lay on another page (4 of 2000 became 3 on zooming in, and
// the bookmark panel, narrowing the page fitted to the width, did the same). (The page it counts
// is the one under a line at 40 % of the view's height: at the very top of a document of pages
// shorter than that, the second one, whatever the zoom did.)
TEST_F(PdfViewerKind, ZoomAndWidthKeepThePageInViewAndTheCounterOnIt) {
    source->serve(kReport, pdf_test::numberedPages(2000));
    show(kReport);
    ASSERT_TRUE(settled());
    ASSERT_EQ(controller->status().pageCount, 2000);
    auto* bar = child<QPdfView>("pdfView")->verticalScrollBar();
    // The page that the view itself finds at its scroll position, once it has scrolled there.
    const auto pageAtTheScrollPosition = [&] {
        const int at = bar->value();
        bar->setValue(at + 1);
        bar->setValue(at);
        return controller->status().page;
    };
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"zoom in", [&] { child<QToolButton>("zoomIn")->click(); }},
        {"zoom in again", [&] { child<QToolButton>("zoomIn")->click(); }},
        {"zoom out", [&] { child<QToolButton>("zoomOut")->click(); }},
        {"fit to width", [&] { child<QToolButton>("fitWidth")->click(); }},
        {"the bookmark panel opened", [&] { controller->openBookmarkPanel(); }},
        {"the bookmark panel closed", [&] { controller->closeBookmarkPanel(); }},
        {"the controller's smallest zoom", [&] { controller->setZoom(0.25); }},
        {"the controller's largest zoom", [&] { controller->setZoom(4.0); }},
    };
    for (const int page : {3, 1200}) {
        controller->setZoom(std::nullopt);
        controller->showPage(page);
        const QString counter = QString("%1 / 2000").arg(page + 1);
        ASSERT_EQ(child<QLabel>("pageLabel")->text(), counter);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + " on page " + std::to_string(page + 1));
            step.act();
            QApplication::processEvents();
            EXPECT_EQ(controller->status().page, page);
            EXPECT_EQ(child<QLabel>("pageLabel")->text(), counter);
            EXPECT_EQ(pageAtTheScrollPosition(), page);
        }
    }
}

TEST_F(PdfViewerKind, RebuildsKeepTheDocumentUnlessItsAddressChanges) {
    source->serve(kReport, pdf_test::scoreReport());
    show(kReport);
    ASSERT_TRUE(settled());
    controller->showPage(2);

    show(kReport);
    EXPECT_EQ(source->fetches.size(), 1u);
    EXPECT_EQ(controller->status().page, 2);

    // Another controller takes the viewer over as it stands.
    const auto next = ui::PdfViewerController::create();
    show(kReport, next);
    EXPECT_FALSE(controller->isShown());
    EXPECT_EQ(controller->status().phase, Phase::idle);
    EXPECT_EQ(next->status().phase, Phase::ready);
    EXPECT_EQ(next->status().page, 2);
    EXPECT_EQ(source->fetches.size(), 1u);

    // Another address: the loading text until it arrives, and the earlier document's late
    // download is not shown over it.
    const std::string year = "https://college.example/api/auth/score_report/year.pdf";
    source->held[year] = true;
    source->serve(year, pdf_test::withoutBookmarks());
    show(year, next);
    EXPECT_EQ(next->status().phase, Phase::loading);
    EXPECT_EQ(child<QLabel>("pdfMessage")->text(), QString::fromUtf8(ui::pdf_texts::loading));
    source->release(year);
    ASSERT_TRUE(settled(next));
    EXPECT_EQ(source->fetches.size(), 2u);
    EXPECT_TRUE(next->status().bookmarks.empty());
    EXPECT_EQ(next->status().page, 0);
}

TEST_F(PdfViewerKind, AViewerRemovedDuringItsDownloadLetsGo) {
    source->held[kReport] = true;
    source->serve(kReport, pdf_test::scoreReport());
    show(kReport);
    EXPECT_TRUE(controller->isShown());
    view.setElement(ui::Text("空"));
    EXPECT_FALSE(controller->isShown());
    source->release(kReport);
    waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(controller->status().phase, Phase::idle);
    controller->openBookmarkPanel();
    EXPECT_FALSE(controller->status().bookmarkPanelOpen);
}

}  // namespace
