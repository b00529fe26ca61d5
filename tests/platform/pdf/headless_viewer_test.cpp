// The PDF viewer's controller and the headless tester's viewers: what page tests rely on when no
// display shows the document.

#include "documents.h"
#include "run_task.h"
#include "ui/core/content.h"
#include "ui/core/layout.h"
#include "ui/core/pdf_viewer.h"
#include "ui/core/tester.h"

#include <gtest/gtest.h>

namespace {

using Phase = ui::PdfViewerStatus::Phase;
using pdf_test::ScriptedSource;
using testing_support::waitUntil;

using pdf_test::kReport;

// A page that shows one viewer and can change what it shows.
class ViewerPage : public ui::Page {
  public:
    explicit ViewerPage(ui::PdfViewerProps props) : props(std::move(props)) {}
    // Tests edit these through change(); build() reads them again each time it runs, so an edit
    // shows only after a rebuild.
    ui::PdfViewerProps props;
    bool showViewer = true;

    ui::Element build() override {
        // The viewer's place is filled with an empty element when it is hidden, so the column
        // keeps two children and only the viewer itself goes.
        return ui::Column({ui::Text("pdf报告"), showViewer ? ui::PdfViewer(props) : ui::Empty()});
    }
    void attach(ui::Context&, std::function<void()> changed) override { changed_ = std::move(changed); }
    // The edit runs at once, then the stored callback tells the page's host. The page must have
    // been attached before, since calling an empty std::function throws. The tests call t.tree()
    // next, before they look at the result.
    void change(const std::function<void(ViewerPage&)>& edit) {
        edit(*this);
        changed_();
    }

  private:
    std::function<void()> changed_;
};

struct HeadlessViewer : ::testing::Test {
    ui::test::Tester t;
    std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
    std::shared_ptr<ui::PdfViewerController> controller = ui::PdfViewerController::create();
    // Not owned: the tester gets the page in open(), and this stays null until then.
    ViewerPage* page = nullptr;

    void open(std::string address, ui::PdfHeaders headers = {}) {
        auto p = std::make_unique<ViewerPage>(ui::PdfViewerProps{
            .key = "viewer", .address = std::move(address), .headers = std::move(headers),
            .source = source, .controller = controller});
        // The pointer is taken before the move, which leaves p empty.
        page = p.get();
        t.open(std::move(p));
    }
    bool settled(const std::shared_ptr<ui::PdfViewerController>& c) {
        // Anything but loading ends the wait, idle and failed included, so tests check the phase
        // they expect afterwards.
        return waitUntil([&] { return c->status().phase != Phase::loading; });
    }
};

TEST(PdfViewerController, WithoutAViewerEveryCommandDoesNothing) {
    const auto controller = ui::PdfViewerController::create();
    int changes = 0;
    controller->addListener([&] { ++changes; });
    controller->openBookmarkPanel();
    controller->showPage(2);
    controller->setZoom(2.0);
    controller->closeBookmarkPanel();
    EXPECT_FALSE(controller->isShown());
    EXPECT_EQ(controller->status().phase, Phase::idle);
    EXPECT_FALSE(controller->status().bookmarkPanelOpen);
    // The listener counts notifications: a command without a viewer must not announce a change
    // either, besides leaving the status as it was.
    EXPECT_EQ(changes, 0);
}

TEST_F(HeadlessViewer, ShowsTheViewerByFetchingItsDocumentWithItsHeaders) {
    source->serve(kReport, pdf_test::scoreReport());
    open(kReport, {{"Authorization", "Bearer t0k"}});
    EXPECT_TRUE(controller->isShown());
    ASSERT_TRUE(settled(controller));
    EXPECT_EQ(controller->status().phase, Phase::ready);
    // Stops the test here on another count, because the next lines index the first fetch.
    ASSERT_EQ(source->fetches.size(), 1u);
    EXPECT_EQ(source->fetches[0].address, kReport);
    EXPECT_EQ(source->fetches[0].headers, (ui::PdfHeaders{{"Authorization", "Bearer t0k"}}));

    controller->openBookmarkPanel();
    EXPECT_TRUE(controller->status().bookmarkPanelOpen);
    // Pages count from 0, so this asks for the third one.
    controller->showPage(2);
    controller->setZoom(1.5);
    EXPECT_EQ(controller->status().page, 2);
    EXPECT_EQ(controller->status().zoom, 1.5);
    // Choosing a zoom ends fitting to the width.
    EXPECT_FALSE(controller->status().fitToWidth);
    controller->closeBookmarkPanel();
    EXPECT_FALSE(controller->status().bookmarkPanelOpen);
}

TEST_F(HeadlessViewer, DocumentsThatDoNotArriveShowTheDownloadFailure) {
    struct Case {
        const char* name;
        std::string address;
        bool withSource;
        // How often the source must have been asked: 0 where the viewer has to fail without trying
        // a download, for want of an address or a source.
        std::size_t fetches;
    };
    const Case cases[] = {
        {"refused download", kReport, true, 1},
        {"empty address", "", true, 0},
        {"no source", kReport, false, 0},
    };
    for (const Case& c : cases) {
        ui::test::Tester tester;
        auto s = std::make_shared<ScriptedSource>();
        // An entry without bytes makes the download fail. Source, controller and tester are new
        // for each case, so the fetch count starts at 0.
        s->documents[kReport] = std::nullopt;
        const auto ctl = ui::PdfViewerController::create();
        tester.show(ui::PdfViewer({.key = {}, .address = c.address, .headers = {},
                                   .source = c.withSource ? s : nullptr, .controller = ctl}));
        ASSERT_TRUE(settled(ctl)) << c.name;
        EXPECT_EQ(ctl->status().phase, Phase::failed) << c.name;
        EXPECT_EQ(ctl->status().failureText, ui::pdf_texts::downloadFailed) << c.name;
        EXPECT_EQ(s->fetches.size(), c.fetches) << c.name;
    }
}

TEST_F(HeadlessViewer, ARebuildFetchesAgainOnlyForAnotherDocument) {
    source->serve(kReport, pdf_test::scoreReport());
    source->serve("https://college.example/api/auth/score_report/year.pdf", pdf_test::scoreReport());
    open(kReport, {{"Authorization", "Bearer t0k"}});
    ASSERT_TRUE(settled(controller));

    // The edit is empty, but the page still reports a change, so equal props go through a rebuild
    // and the count must stay at 1.
    page->change([](ViewerPage&) {});  // the same viewer again
    t.tree();
    EXPECT_EQ(source->fetches.size(), 1u);

    // The address stays the same here: other headers alone make it another document, and the count
    // goes from 1 to 2.
    page->change([](ViewerPage& p) { p.props.headers = {{"Authorization", "Bearer n3w"}}; });
    t.tree();
    ASSERT_TRUE(settled(controller));
    ASSERT_EQ(source->fetches.size(), 2u);
    EXPECT_EQ(source->fetches[1].headers, (ui::PdfHeaders{{"Authorization", "Bearer n3w"}}));

    // The new headers stay in the props, so only the address differs this time and the count goes
    // from 2 to 3.
    page->change([](ViewerPage& p) { p.props.address = "https://college.example/api/auth/score_report/year.pdf"; });
    t.tree();
    ASSERT_TRUE(settled(controller));
    EXPECT_EQ(source->fetches.size(), 3u);
}

TEST_F(HeadlessViewer, ALateDownloadOfAnEarlierAddressIsIgnored) {
    // Holds back the first download, so that it is still under way when the address changes.
    source->held[kReport] = true;
    source->documents["https://college.example/other.pdf"] = std::nullopt;
    open(kReport);
    page->change([](ViewerPage& p) { p.props.address = "https://college.example/other.pdf"; });
    t.tree();
    ASSERT_TRUE(settled(controller));
    // The second address has no document, so the viewer settles as failed while the first download
    // is still held.
    EXPECT_EQ(controller->status().phase, Phase::failed);
    // The late download now brings a readable report. Were it applied, the phase would turn to
    // ready, which the last check would notice.
    source->serve(kReport, pdf_test::scoreReport());
    source->release(kReport);
    // The condition is never true, so this waits the whole 50 ms and gives the late result time to
    // arrive.
    waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(controller->status().phase, Phase::failed);
}

TEST_F(HeadlessViewer, ANewControllerTakesTheViewerOverAndAGoneViewerLetsGo) {
    source->serve(kReport, pdf_test::scoreReport());
    open(kReport);
    ASSERT_TRUE(settled(controller));
    // An open panel differs from a new controller's state, so the checks below can tell a state
    // handed over from one started afresh.
    controller->openBookmarkPanel();

    const auto next = ui::PdfViewerController::create();
    page->change([&](ViewerPage& p) { p.props.controller = next; });
    t.tree();
    EXPECT_FALSE(controller->isShown());
    EXPECT_EQ(controller->status().phase, Phase::idle);
    ASSERT_TRUE(next->isShown());
    EXPECT_EQ(next->status().phase, Phase::ready);
    EXPECT_TRUE(next->status().bookmarkPanelOpen);
    // Still the one fetch from opening: changing the controller keeps the loaded document.
    EXPECT_EQ(source->fetches.size(), 1u);

    page->change([](ViewerPage& p) { p.showViewer = false; });
    t.tree();
    EXPECT_FALSE(next->isShown());
    // With the viewer gone, the command must have no effect, as on a controller that never had
    // one.
    next->openBookmarkPanel();
    EXPECT_FALSE(next->status().bookmarkPanelOpen);
}

}  // namespace
