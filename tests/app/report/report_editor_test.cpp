// The report editor: the unit fetched at start, the editor always on the same starting text, and
// the hand-in: what goes over the wire, its messages, the result the page closes with, and the
// presses that send nothing.

#include "page_test.h"
#include "placeholder_page.h"
#include "pages/report/create/state.h"

#include <chrono>

namespace {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using Overlay = ui::test::FakeOverlay;
using platform::richtext::Document;
using ui::test::byKey;
using ui::test::byKind;
using namespace std::chrono_literals;

// A unit whose report was handed in earlier: "content" holds the old text, which the editor must
// not take as its starting text.
Response reportReply(int id) {
    const Json body = {{"code", 200},
                       {"data",
                        {{"user", {{"id", 17}}},
                         {"studentcurricula",
                          {{"id", id}, {"grade", "良"}, {"done", 1}, {"content", "<p>已交的报告</p>"},
                           {"course", {{"id", 2}, {"report", 1}}}}}}}};
    return Response::json(QByteArray::fromStdString(body.dump()));
}

// The code travels in the body, apart from the HTTP status, so a test using this checks that the
// page reads the body before it reports success.
Response submitReply(int code) {
    return Response::json(QByteArray::fromStdString(Json({{"code", code}, {"message", "…"}, {"data", nullptr}}).dump()));
}

class ReportEditorTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // Both handlers return a member when the request comes, so a test can assign `fetchReply`
        // or `submit` up to that moment. Fetch and hand-in share one address and differ in the
        // method alone.
        server.route("GET", "/api/auth/report/{id}", [this](const Request&) { return fetchReply; });
        server.route("POST", "/api/auth/report/{id}", [this](const Request&) { return submit; });
        // The editor sits above the list, so that it can close with its result.
        standIn("report_list_page", placeholder::connectedPage(
                                        "report_list_page", "ReportListPage"));
    }

    void open() {
        signIn();
        openRoute("report_list_page");
        pushEditor();
    }

    void pushEditor() {
        // Waiting for one request more than before, rather than for a fixed total, lets a test
        // push the editor several times.
        const int before = server.requestCount();
        // Nobody awaits this task; the tests read the editor's result from the navigator's pops
        // instead.
        [[maybe_unused]] QCoro::Task<ui::Value> opened =
            tester->navigator().pushNamed("report_create_page", {{"id", 204}});
        settleRequests(before + 1);
    }

    std::shared_ptr<ReportCreateState> editor() { return topState<ReportCreateState>(); }
    void write(Document document) { editor()->controller->setDocument(std::move(document)); }
    // Settling does not wait for the server's answer to a hand-in, so tests that need the answer
    // poll for its effect with waitUntil().
    void press() {
        tester->tap(byKey("submit"));
        tester->settle();
    }
    // Told apart by method, because a fetch goes to the same address as a hand-in.
    QList<Request> posts() {
        QList<Request> out;
        for (const Request& r : server.requests()) {
            if (r.method == "POST") out << r;
        }
        return out;
    }
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }

    Response fetchReply = reportReply(204);
    Response submit = submitReply(200);
};

TEST_F(ReportEditorTest, OpensOnTheStartingTextWhateverWasHandedIn) {
    open();
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().method, "GET");
    EXPECT_EQ(server.lastRequest().target, "/api/auth/report/204");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), std::vector<std::string>{"加载中..."});
    EXPECT_TRUE(tester->exists(ui::test::byText("编辑报告")));

    ASSERT_TRUE(tester->exists(byKind(ui::kinds::richTextEditor)));
    EXPECT_TRUE(editor()->editorReady);
    EXPECT_EQ(editor()->controller->document(), Document::fromText("请输入.\n"));
    EXPECT_EQ(editor()->controller->selection(), (std::pair{0, 0}));
    // The old content is kept with the unit, though the editor shows its fixed starting text.
    ASSERT_TRUE(editor()->report);
    EXPECT_EQ(editor()->report->content, "<p>已交的报告</p>");
    EXPECT_TRUE(errors().empty());
}

TEST_F(ReportEditorTest, AHandInPostsTheWrittenReportAndClosesWithReportpop) {
    open();
    // Two lines, the first with a bold run. The run is written between bold tags and each
    // endLine() becomes a line break, so the content expected below is one text with two breaks.
    Document document;
    document.append("体会");
    document.append("真诚", {{"bold", true}});
    document.endLine();
    document.append("第二段");
    document.endLine();
    write(document);
    // Holds the success message open, so the page can be examined between the accepted hand-in and
    // its closing.
    tester->overlay().autoComplete = false;
    press();
    testing_support::waitUntil([&] {
        tester->settle();
        return tester->overlay().current().has_value();
    });

    ASSERT_EQ(posts().size(), 1);
    const Request post = posts().front();
    EXPECT_EQ(post.target, "/api/auth/report/204");
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    EXPECT_EQ(post.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(Json::parse(post.body.toStdString()),
              (Json{{"content", "体会<b>真诚</b>\n第二段\n"}, {"id", 204}}));
    EXPECT_EQ(tester->overlay().current(), (Overlay::Event{Overlay::Kind::info, "提交成功了"}));
    EXPECT_TRUE(tester->navigator().pops().empty()) << "the page closes once the message was shown";
    // The one busy text counted here comes from fetching the unit in open().
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::loading).size() == 1) << "a hand-in shows no busy text";

    press();  // while the message shows
    tester->overlay().completeMessage();
    tester->settle();
    // Still one post: the service has already accepted the report, but the page must ignore a
    // press until it closes.
    EXPECT_EQ(posts().size(), 1);
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value("reportpop")});
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"report_list_page"});
}

// The service refuses, fails or answers with a "code" other than 200: the failure text, and the
// page stays open with what was written.
TEST_F(ReportEditorTest, AHandInThatFailsKeepsThePageOpen) {
    const std::vector<std::pair<const char*, Response>> cases = {
        {"refused", Response::notFound()},
        {"server error", Response::status(500, "Internal Server Error")},
        {"code 422", submitReply(422)},
        {"no code", Response::json(R"({"message":"?"})")},
    };
    open();
    write(Document::fromText("我的报告\n"));
    // The cases share one open page, so each pass also shows that a failure lets the next press
    // send again. The totals are taken before the press because posts and messages add up.
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        submit = reply;
        const auto before = posts().size();
        const auto shown = errors().size();
        press();
        // A hand-in shows no busy text: wait for its answer on screen.
        testing_support::waitUntil([&] {
            tester->settle();
            return errors().size() > shown;
        });
        EXPECT_EQ(posts().size(), before + 1);
        EXPECT_EQ(errors().back(), "請註冊正式賬戶...");
        EXPECT_TRUE(tester->navigator().pops().empty());
        EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::info).empty());
        EXPECT_EQ(editor()->controller->document(), Document::fromText("我的报告\n"));
    }
    EXPECT_EQ(errors().size(), cases.size());
}

TEST_F(ReportEditorTest, OnlyOneHandInRunsAtATime) {
    open();
    // The delay keeps the first hand-in unanswered while the second tap arrives; after a quick
    // answer the second tap would no longer meet a running hand-in.
    submit = submitReply(200).withHeaderDelay(400ms);
    tester->tap(byKey("submit"));
    tester->tap(byKey("submit"));
    tester->settle();
    settleRequests(2);
    testing_support::waitUntil([&] {
        tester->settle();
        return !tester->navigator().pops().empty();
    });
    EXPECT_EQ(posts().size(), 1);
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value("reportpop")});
}

// A document whose content text cannot be written (an address that is no web address, a format
// without written form) sends nothing and says so; the page stays with what was written.
TEST_F(ReportEditorTest, AReportThatCannotBeWrittenOutSendsNothingAndSaysSo) {
    // Builds ordinary text with one part that cannot be written out. Comparing with a std::string
    // compares the characters, where two `const char*` would compare addresses.
    const auto document = [](const char* what) {
        Document d;
        d.append("体会 ");
        if (what == std::string("link")) d.append("网站", {{"link", "www.x.org"}});
        if (what == std::string("picture")) d.appendEmbed({"image", "foto.png"});
        if (what == std::string("size")) d.append("大字", {{"size", "large"}});
        d.endLine();
        return d;
    };
    open();
    for (const char* what : {"link", "picture", "size"}) {
        SCOPED_TRACE(what);
        write(document(what));
        const std::size_t shown = errors().size();
        press();
        // Gives a request sent by mistake the chance to go out before the check that there is
        // none.
        QCoreApplication::processEvents();
        tester->settle();
        EXPECT_TRUE(posts().empty());
        ASSERT_EQ(errors().size(), shown + 1);
        EXPECT_EQ(errors().back(), "内容中有无法保存的格式或地址，请修改后再提交");
        EXPECT_TRUE(tester->navigator().pops().empty());
        EXPECT_EQ(editor()->controller->document(), document(what));
    }
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading).size(), 1u) << "only the start-up's busy text";
}

// Fetching fails: a failed request shows its text, a reply the records cannot take shows none; the
// editor stays hidden and "提交" sends nothing.
TEST_F(ReportEditorTest, WithoutTheUnitTheEditorNeverShows) {
    // A list in place of an object counts as a failed request and shows the text. An object
    // without "data", or with an id sent as text, arrives but cannot be taken, and that stays
    // silent.
    const std::vector<std::tuple<const char*, Response, std::vector<std::string>>> cases = {
        {"refused", Response::notFound(), {"数据请求失败了..."}},
        {"status text", Response::status(200, "Fine"), {"数据请求失败了..."}},
        {"not an object", Response::json("[1]"), {"数据请求失败了..."}},
        {"no data", Response::json(R"({"code":200})"), {}},
        {"wrong type", Response::json(R"({"code":200,"data":{"studentcurricula":{"id":"204"}}})"), {}},
    };
    signIn();
    // Opened directly and not through open(), which would also push an editor with the default,
    // readable reply.
    openRoute("report_list_page");
    for (const auto& [what, reply, texts] : cases) {
        SCOPED_TRACE(what);
        const std::size_t shownBefore = errors().size();
        fetchReply = reply;
        pushEditor();
        const std::vector<std::string> all = errors();
        // Errors add up over the passes, so the first `shownBefore` are cut off and what remains
        // belongs to this case.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shownBefore), all.end()), texts);
        EXPECT_FALSE(tester->exists(byKind(ui::kinds::richTextEditor)));
        EXPECT_FALSE(editor()->editorReady);
        press();
        QCoreApplication::processEvents();
        tester->settle();
        EXPECT_TRUE(posts().empty());
        // Closes the editor, so that the next pass pushes a new one onto the list and fetches
        // anew.
        tester->navigator().finish();
        tester->settle();
    }
}

}  // namespace
