// The score report viewer: the document fetched with the user's token, the bookmark button and
// back with the bookmark panel open, and an empty address.

#include "assets.h"
#include "page_test.h"
#include "placeholder_page.h"
#include "pages/score/pdfreport/state.h"
#include "ui/core/pdf_viewer.h"

namespace {

using page_test::Request;
using page_test::Response;
using Phase = ui::PdfViewerStatus::Phase;
using testing_support::waitUntil;
using ui::test::byIcon;
using ui::test::byKind;
using ui::test::byText;

// Builds the document anew at each call: two short texts and two named outline entries, numbered 0
// and 1. Route handlers call it when a request comes in, so tests share no bytes.
QByteArray report() {
    return sample_service::makePdf({{{"Score report"}}, {{"Level 1"}}},
                                   {{"历年成绩单", 0, {}}, {"基础班一年级", 1, {}}});
}

class PdfReportPageTest : public page_test::PageTest {
  protected:
    // Returns once the viewer has left loading, whether it ended ready or failed. The outcome of
    // the wait is not checked here, so a caller asserts the phase it expects.
    void open(const std::string& link) {
        openRoute("score_pdf_page", {{"link", link}});
        waitUntil([&] {
            // Settling comes before the lookup in the same step, because viewer() needs the page
            // to be built before it can find the viewer in it.
            tester->settle();
            return viewer().status().phase != Phase::loading;
        });
    }
    // Looks the viewer up at each call, so a test reads the page as it stands after its latest tap
    // or settle.
    const ui::PdfViewerProps& props() { return tester->find(byKind(ui::kinds::pdfViewer)).get<ui::PdfViewerProps>(); }
    // Needs a viewer on the page with its controller set, since the pointer is dereferenced
    // unchecked.
    ui::PdfViewerController& viewer() { return *props().controller; }
};

TEST_F(PdfReportPageTest, TheReportIsFetchedWithTheUsersToken) {
    server.route("GET", "/api/auth/score_report/all.pdf",
                 [](const Request&) { return Response::withContentType("application/pdf", report()); });
    signIn();
    const std::string link = server.url("/api/auth/score_report/all.pdf").toString().toStdString();
    open(link);

    EXPECT_TRUE(tester->exists(byText("pdf报告")));
    EXPECT_EQ(props().address, link);
    // The headers handed to the viewer are checked here, and below what reached the server. The
    // two together show that the viewer really sends what the page gives it.
    EXPECT_EQ(props().headers, (ui::PdfHeaders{{"Authorization", "Bearer old-token"}}));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    EXPECT_EQ(viewer().status().phase, Phase::ready);
}

TEST_F(PdfReportPageTest, ADocumentElsewhereGetsNoToken) {
    // Two servers listening at once cannot share both host and port, so this address differs from
    // that of the fixture's server.
    loopback_http::Server elsewhere;
    ASSERT_TRUE(elsewhere.listen());
    elsewhere.setHandler([](const Request&) { return Response::withContentType("application/pdf", report()); });
    // Signing in matters although no token is expected: without a user there would be none to
    // withhold, and the missing header would prove nothing.
    signIn();
    open(elsewhere.url("/report.pdf").toString().toStdString());
    ASSERT_EQ(elsewhere.requestCount(), 1);
    EXPECT_FALSE(elsewhere.lastRequest().hasHeader("Authorization"));
    EXPECT_EQ(viewer().status().phase, Phase::ready);
}

// Back (Esc) with the panel open closes the panel; the report stays until the next one.
TEST_F(PdfReportPageTest, TheBookmarkButtonOpensTheViewersBookmarkPanelAndBackClosesItFirst) {
    server.route("GET", "/api/auth/score_report/year.pdf",
                 [](const Request&) { return Response::withContentType("application/pdf", report()); });
    signIn();
    // The placeholder gives back a page to return to without the request that the real grades page
    // sends on opening.
    standIn("score_main_page", placeholder::page("score_main_page", "Grades"));
    openRoute("score_main_page");
    tester->navigator().pushNamed("score_pdf_page",
                                  {{"link", server.url("/api/auth/score_report/year.pdf").toString().toStdString()}});
    // Waits for ready itself, unlike open(), so a failed download stops the test here and not at a
    // later bookmark check.
    ASSERT_TRUE(waitUntil([&] {
        tester->settle();
        return viewer().status().phase == Phase::ready;
    }));
    EXPECT_FALSE(viewer().status().bookmarkPanelOpen);
    const auto& button = tester->find(byIcon(ui::icons::bookmark)).get<ui::IconButtonProps>();
    EXPECT_EQ(button.color, ui::colors::white);
    tester->tap(byIcon(ui::icons::bookmark));
    EXPECT_TRUE(viewer().status().bookmarkPanelOpen);

    tester->back();
    EXPECT_FALSE(viewer().status().bookmarkPanelOpen);
    EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"score_main_page", "score_pdf_page"}));
    tester->back();
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"score_main_page"});
}

TEST_F(PdfReportPageTest, AnEmptyAddressShowsTheViewersFailureAndThePageCanBeLeft) {
    signIn();
    // The grades page below, as before its first reply.
    standIn("score_main_page", placeholder::page("score_main_page", "Grades"));
    openRoute("score_main_page");
    // Counted after the grades page is open, so the comparison below covers just what the viewer
    // page sends, which must be nothing.
    const int before = server.requestCount();
    tester->navigator().pushNamed("score_pdf_page", {{"link", ""}});
    // One settle is enough, as an empty address fails without waiting for a reply.
    tester->settle();
    EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"score_main_page", "score_pdf_page"}));
    EXPECT_EQ(props().address, "");
    EXPECT_EQ(viewer().status().phase, Phase::failed);
    EXPECT_EQ(viewer().status().failureText, ui::pdf_texts::downloadFailed);
    EXPECT_EQ(server.requestCount(), before);
    // The panel opened over the failure closes first, as over a document.
    tester->tap(byIcon(ui::icons::bookmark));
    tester->back();
    EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"score_main_page", "score_pdf_page"}));
    tester->back();
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"score_main_page"});
}

}  // namespace
