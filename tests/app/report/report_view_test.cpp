// The report view: the grade, the report and the teacher's response, with and without a response,
// the taps on their links and pictures, and a fetch that fails. Also the report edit page, which
// nothing opens.

#include "page_test.h"
#include "pages/report/view/state.h"
#include "ui/core/html_tester.h"

namespace {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byText;

// A 1x1 PNG.
constexpr const char* kPicture =
    "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

// Wraps a unit in the envelope the page reads: the service's own code 200, then `data` with the
// user and the unit under `studentcurricula`.
Response unitReply(const Json& unit) {
    const Json body = {{"code", 200}, {"data", {{"user", {{"id", 17}}}, {"studentcurricula", unit}}}};
    return Response::json(QByteArray::fromStdString(body.dump()));
}

class ReportViewTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // The handler captures the fixture and returns `reply` as it stands at the time of the
        // request. A test can therefore set it after this, but has to do so before the page asks.
        server.route("GET", "/api/auth/report/{id}", [this](const Request&) { return reply; });
    }

    // Signing in comes before opening because the page sends its request with the user's token.
    // The page makes one request, and the call returns once that has settled.
    void open(int id = 201) {
        signIn();
        openRoute("report_view_page", {{"id", id}});
        settleRequests(1);
    }

    std::string html(const char* key) { return ui::test::htmlOf(*tester, byKey(key)); }
    // These are the errors shown so far in the test, not just the one on screen, so a test with
    // several failures has to count from where it was.
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }

    Response reply;
};

TEST_F(ReportViewTest, ShowsTheGradeTheReportAndTheResponse) {
    reply = unitReply({{"id", 201},
                       {"grade", "优"},
                       {"content", std::string("<p>真诚心</p><a href=\"https://example.org/a\">出处</a><img src=\"") +
                                       kPicture + "\">"},
                       {"respond", "<p>望继续保持。</p>"}});
    open();
    EXPECT_EQ(server.lastRequest().target, "/api/auth/report/201");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    // The list is a history: the loading text was shown exactly once, although it is gone by now.
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), std::vector<std::string>{"加载中..."});
    EXPECT_TRUE(errors().empty());

    EXPECT_TRUE(tester->exists(byText("查看报告")));
    // Holds the plain texts alone, the grade first and then the label; the two HTML blocks are
    // checked by their keys.
    EXPECT_EQ(tester->textsIn(byKey("report")), (std::vector<std::string>{"优", "老师回应:"}));
    const ui::TextStyle grade = tester->find(byText("优")).get<ui::TextStyle>();
    EXPECT_EQ(grade.size, 20);
    EXPECT_EQ(grade.weight, ui::FontWeight::bold);
    EXPECT_EQ(grade.align, ui::TextAlign::center);
    EXPECT_EQ(tester->find(byText("老师回应:")).get<ui::TextStyle>().weight, ui::FontWeight::bold);
    // Just the paragraph is looked for here. The link and the picture in the same block are
    // covered by the taps below.
    EXPECT_NE(html("content").find("<p>真诚心</p>"), std::string::npos);
    EXPECT_EQ(html("respond"), "<p>望继续保持。</p>");

    // Both blocks take the shared taps: a link opens in the browser, an embedded picture in the
    // picture view.
    ui::test::tapLink(*tester, byKey("content"), "https://example.org/a");
    tester->settle();
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/a"});
    ui::test::tapImage(*tester, byKey("content"), kPicture);
    tester->settle();
    // Asserted first because the next line dereferences it.
    ASSERT_TRUE(tester->navigator().lastPush());
    EXPECT_EQ(tester->navigator().lastPush()->route, "image_view_page");
}

// A report written in the editor shows as meant: its link as a link, its picture as a picture, its
// line ends as line ends; the teacher's response is read the same way, and HTML from the college's
// web editor shows as it comes.
TEST_F(ReportViewTest, TheEditorsMarkupShowsAsMeant) {
    const std::string content = std::string("体会\n\n第二段 [出处](https://example.org/a?b=1&c=2)\n![](") +
                                kPicture + ")\n[脚本](javascript:alert(1))\n";
    reply = unitReply({{"id", 204},
                       {"grade", "良"},
                       {"content", content},
                       {"respond", "第一句\n第二句见[讲记](https://example.org/r)\n"}});
    open(204);
    // Traced through the content: the two line ends after the first word give two breaks, the `&`
    // in the address becomes `&amp;` inside the attribute, and the picture becomes an `img`. The
    // `javascript:` address makes no link, so its brackets stay as text, and the last line end
    // stays a plain newline.
    EXPECT_EQ(html("content"), std::string("体会<br><br>第二段 <a href=\"https://example.org/a?b=1&amp;c=2\">出处</a><br>"
                                           "<img src=\"") +
                                   kPicture + "\"><br>[脚本](javascript:alert(1))\n");
    EXPECT_EQ(html("respond"), "第一句<br>第二句见<a href=\"https://example.org/r\">讲记</a>\n");
    EXPECT_EQ(topState<ReportViewState>()->report->content, content) << "the state keeps the report as stored";

    // The tap names the address with a bare `&`, so the escaping in the HTML must be undone before
    // the link is launched.
    ui::test::tapLink(*tester, byKey("content"), "https://example.org/a?b=1&c=2");
    ui::test::tapLink(*tester, byKey("respond"), "https://example.org/r");
    tester->settle();
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/a?b=1&c=2", "https://example.org/r"}));
    ui::test::tapImage(*tester, byKey("content"), kPicture);
    tester->settle();
    ASSERT_TRUE(tester->navigator().lastPush());
    EXPECT_EQ(tester->navigator().lastPush()->route, "image_view_page");
}

// Once a text is HTML, newlines inside it do not become breaks and `[注](...)` does not become a
// link. Reading it as markup would alter what the college's editor wrote.
TEST_F(ReportViewTest, HtmlFromTheWebEditorShowsAsItComes) {
    reply = unitReply({{"id", 201},
                       {"content", "<p>真诚心\n待人</p>\n<p>[注](https://example.org/n)</p>"},
                       {"respond", "<p>望继续\n保持。</p>"}});
    open(201);
    EXPECT_EQ(html("content"), "<p>真诚心\n待人</p>\n<p>[注](https://example.org/n)</p>");
    EXPECT_EQ(html("respond"), "<p>望继续\n保持。</p>");
}

// Without a response there is neither label nor response; without a grade the heading is empty.
TEST_F(ReportViewTest, WhatAnAbsentResponseOrGradeLeaves) {
    // Two kinds of absence at once: the response is an explicit null, while the grade has no key
    // at all.
    reply = unitReply({{"id", 202}, {"content", "<p>学习体会</p>"}, {"respond", nullptr}});
    open(202);
    // The first text is the empty grade heading; the second stands where the label would be and is
    // empty too.
    EXPECT_EQ(tester->textsIn(byKey("report")), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(html("content"), "<p>学习体会</p>");
    EXPECT_EQ(html("respond"), "");
    EXPECT_TRUE(tester->exists(ui::test::byKind(ui::kinds::divider)));
    EXPECT_FALSE(tester->exists(byText("老师回应:")));
}

// The four cases fall into two pairs. A 404 and a dropped connection give the error text, while a
// reply with code 200 whose data is malformed or missing gives no message. The page stays without
// a report in all four.
TEST_F(ReportViewTest, AFetchThatFailsLeavesThePageEmpty) {
    const std::vector<std::pair<Response, std::vector<std::string>>> cases = {
        {Response::notFound(), {"数据请求失败了..."}},
        {Response::dropBeforeReply(), {"数据请求失败了..."}},
        {Response::json(R"({"code":200,"data":{"studentcurricula":{"respond":5}}})"), {}},
        {Response::json(R"({"code":200})"), {}},
    };
    // One sign-in serves all the cases, since they share the fixture and its navigator.
    signIn();
    openRoute("report_edit_page");  // a page beneath that asks for nothing
    for (const auto& [failed, texts] : cases) {
        reply = failed;
        // Cleared so that the wait for one request below counts this case's own and not those of
        // earlier cases.
        server.clearRequests();
        // The error history grows across the cases. At the second case `before` is 1, so just the
        // new message is compared; at the third it is 2 and the rest is empty, as expected.
        const std::size_t before = errors().size();
        // Pushed through the navigator so that the view lies on top of the edit page, which is
        // there again when the view closes.
        [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed("report_view_page", {{"id", 9}});
        settleRequests(1);
        const std::vector<std::string> all = errors();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), texts);
        EXPECT_FALSE(topState<ReportViewState>()->report);
        EXPECT_EQ(tester->textsIn(byKey("report")), (std::vector<std::string>{"", ""}));
        // Passes when there is no overlay or when it is of another kind: a failure must not leave
        // the loading overlay standing.
        EXPECT_FALSE(tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading);
        // Closes the view before the next case changes `reply` and opens a new one.
        tester->navigator().finish();
        tester->settle();
    }
}

// Opened without signing in, which is enough because the page makes no request.
TEST_F(ReportViewTest, TheEditPageShowsOnlyOne) {
    openRoute("report_edit_page");
    EXPECT_EQ(tester->textsIn(ui::test::byKind(ui::kinds::scaffold)), std::vector<std::string>{"1"});
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
