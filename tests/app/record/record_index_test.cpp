// The merit record's home and the rule documents it opens: the books, the menu before and after
// the list has loaded, which form a book opens, and where the documents are fetched from.

#include "placeholder_page.h"
#include "pages/record/htmlview/state.h"
#include "pages/record/index/state.h"
#include "ui/core/html_tester.h"

#include "record_fixture.h"

#include <gmock/gmock.h>

namespace record_test {
namespace {

using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;

// Its titles become the menu labels, and its ids form the keys "book:1" and "book:4" that the
// tests tap. The braces around "merits" give an array because its elements are whole objects, not
// key and value pairs. The images point at port 1 of the loopback address, not at the test server.
Json bookList() {
    return {{"merits",
             {{{"id", 1}, {"name", "每日功课"}, {"img", "http://127.0.0.1:1/none.png"}},
              {{"id", 4}, {"name", "十善业道"}, {"img", "http://127.0.0.1:1/none.png"}}}},
            {"links", {{"merit_rule", {{"title", "守则"}}}, {"merit_explanation", {{"title", "说明"}}}}}};
}

// Each test sets its list reply with answerList before openHome, because opening the page already
// sends the list request.
class RecordIndexTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        // What the book opens is not under test here.
        standIn("record_create_page",
                placeholder::page("record_create_page", "RecordCreatePage"));
        // The document view is replaced as well, so openedDocument can read the address from the
        // push without a document being fetched.
        standIn("html_view_page",
                placeholder::page("html_view_page", "HtmlViewPage"));
    }
    // The handler keeps its own copy of the reply, since the parameter is gone by the time a
    // request arrives.
    void answerList(Response reply) {
        server.route("GET", "/api/auth/merit", [reply](const Request&) { return reply; });
    }
    // `requests` is the total the server should have seen, not an increment. Signing in comes
    // first so that the list request carries the token.
    void openHome(int requests = 1) {
        signIn();
        openRoute("record_index_page");
        settleRequests(requests);
    }
    std::vector<std::string> menuLabels() {
        std::vector<std::string> out;
        for (const ui::Choice& c : tester->find(byKey("ruleMenu")).get<ui::PopupMenuProps>().entries)
            out.push_back(c.label);
        return out;
    }
    // The address the document view was opened with after choosing `label`.
    std::string openedDocument(const std::string& label) {
        // Chooses the entry, reads the address from the resulting push, then goes back, so a
        // second call finds the home and its menu on top again. The bracketed texts let a missing
        // push or address show up as a readable mismatch.
        tester->choose(byKey("ruleMenu"), label);
        tester->settle();
        const auto push = tester->navigator().lastPush();
        // Another route, or no push at all, returns early without going back, as no document page
        // has to be closed.
        if (!push || push->route != "html_view_page") return "<not opened>";
        const std::string* url = push->args.at("url").get<std::string>();
        tester->back();
        tester->settle();
        return url ? *url : "<no url>";
    }
    std::shared_ptr<RecordIndexState> state() { return topState<RecordIndexState>(); }
};

TEST_F(RecordIndexTest, ListsTheBooksAndTheServicesDocuments) {
    answerList(okJson(bookList()));
    openHome();
    EXPECT_EQ(only().target, "/api/auth/merit");
    EXPECT_EQ(only().header("authorization"), "Bearer old-token");
    EXPECT_TRUE(tester->exists(byText("功过格")));
    EXPECT_EQ(tester->textsIn(byKey("books")), (std::vector<std::string>{"每日功课", "十善业道"}));
    EXPECT_EQ(menuLabels(), (std::vector<std::string>{"守则", "说明"}));
    // The reply gives only titles; the addresses are the page's own. They are service paths
    // without "/api", unlike the whole addresses of the menu before loading.
    EXPECT_EQ(openedDocument("守则"), "/auth/merit_rule");
    EXPECT_EQ(openedDocument("说明"), "/auth/merit_explanation");
}

// `errors` is the complete list of error messages expected; an empty one means the page must stay
// silent.
struct ListFailure {
    const char* name;
    Response reply;
    std::vector<std::string> errors;
    friend void PrintTo(const ListFailure& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one RecordIndexTest already has.
class RecordIndexFailure : public RecordIndexTest, public ::testing::WithParamInterface<ListFailure> {};

// Until a list arrives the menu offers the documents on the college's web site.
TEST_P(RecordIndexFailure, KeepsTheWebSitesDocuments) {
    answerList(GetParam().reply);
    openHome();
    EXPECT_EQ(errors(), GetParam().errors);
    // This holds even for the cases whose reply does contain two books: the list is taken whole or
    // not at all.
    EXPECT_FALSE(state()->merits.has_value());
    EXPECT_EQ(menuLabels(), (std::vector<std::string>{"修行守则", "使用说明"}));
    const std::string root = server.baseUrl().toStdString();
    EXPECT_EQ(openedDocument("修行守则"), root + "/api/auth/merit_rule");
    EXPECT_EQ(openedDocument("使用说明"), root + "/api/auth/merit_explanation");
    EXPECT_FALSE(loadingShows());
}

// Only the link is removed from a fresh copy; the books stay, so the missing link alone causes the
// rejection.
Json listWithout(const char* link) {
    Json list = bookList();
    list["links"].erase(link);
    return list;
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RecordIndexFailure,
    ::testing::Values(ListFailure{"serverError", Response::json("{}", 500, "Internal Server Error"), {"网路或数据服务器异常"}},
                      ListFailure{"dropped", Response::dropBeforeReply(), {"网路或数据服务器异常"}},
                      // Without both links neither the books nor the links are taken, silently.
                      ListFailure{"withoutLinks", okJson(Json{{"merits", Json::array()}}), {}},
                      ListFailure{"withoutRule", okJson(listWithout("merit_rule")), {}},
                      ListFailure{"withoutExplanation", okJson(listWithout("merit_explanation")), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty "merits" with both links counts as loaded, whereas the same empty array without links
// is rejected in the "withoutLinks" case.
TEST_F(RecordIndexTest, AnEmptyListKeepsTheMenuWorking) {
    Json list = bookList();
    list["merits"] = Json::array();
    answerList(okJson(list));
    openHome();
    EXPECT_TRUE(tester->textsIn(byKey("books")).empty());
    EXPECT_EQ(openedDocument("守则"), "/auth/merit_rule");
}

TEST_F(RecordIndexTest, ABookOpensTodaysFormOrTheDoneCard) {
    answerList(okJson(bookList()));
    Json last;
    // `last` is captured by reference and read at each request, so a single route serves every
    // case of the loop below. It replaces the null that bookData puts there.
    server.route("GET", "/api/auth/merit/4", [&last](const Request&) {
        Json data = bookData(bookJson(4, Json::array(), Json::array()));
        data["last_merit_grade"] = last;
        return okJson(data);
    });
    openHome();
    // `complete` is 0 only when created_at names today. The comparison is by day, not by elapsed
    // time: 23:59:59 of yesterday may be minutes ago and still gives 1, as do a missing record, a
    // missing date and a text that is no date.
    const std::vector<std::tuple<std::string, Json, std::int64_t>> cases = {
        {"today", Json{{"id", 1}, {"created_at", todayAt("07:00:00")}}, 0},
        {"earlierDay", Json{{"id", 1}, {"created_at", dayTextAt(clock.epochMs() - 86'400'000) + " 23:59:59"}}, 1},
        {"noRecord", nullptr, 1},
        {"noCreatedAt", Json{{"id", 1}}, 1},
        {"unparsable", Json{{"id", 1}, {"created_at", "昨天"}}, 1},
    };
    // The count runs on from the list request, so the five taps wait for totals of 2 to 6.
    int requests = 1;
    for (const auto& [name, record, complete] : cases) {
        last = record;
        tester->tap(byKey("book:4"));
        settleRequests(++requests);
        EXPECT_EQ(server.lastRequest().target, "/api/auth/merit/4") << name;
        const auto push = tester->navigator().lastPush();
        ASSERT_TRUE(push) << name;
        EXPECT_EQ(push->route, "record_create_page") << name;
        EXPECT_EQ(push->args, (ui::Args{{"id", 4}, {"complete", complete}})) << name;
        // The home must be on top again before the next case can tap the book.
        tester->back();
        tester->settle();
    }
    EXPECT_FALSE(loadingShows());
}

// Two requests are expected, the list and the book. A stack of one page shows that the home is
// still there and nothing was pushed over it.
TEST_F(RecordIndexTest, AFailedBookRequestOpensNothing) {
    answerList(okJson(bookList()));
    server.route("GET", "/api/auth/merit/1", [](const Request&) { return Response::json("{}", 503, "Service Unavailable"); });
    openHome();
    tester->tap(byKey("book:1"));
    settleRequests(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{"网路或数据服务器异常"}));
    EXPECT_EQ(tester->navigator().stack().size(), 1u);
}

class HtmlViewTest : public RecordTest {
  protected:
    // Waits for a total of one request, so a test that opens several documents must call
    // clearRequests before each.
    void openDocument(const std::string& url) {
        signIn();
        openRoute("html_view_page", {{"url", url}});
        settleRequests(1);
    }
    // The remark and the creation time, in that order; the content is read separately through
    // body().
    std::vector<std::string> texts() { return tester->textsIn(byKey("ruleDocument")); }
    std::string body() { return ui::test::htmlOf(*tester, byKind(ui::kinds::html)); }
};

TEST_F(HtmlViewTest, FetchesAServicePathOrAWholeAddressWithTheToken) {
    const Json doc = {{"remark", "功过格修行守则"}, {"created_at", "2026-08-01T00:00:00"}, {"content", "<p>每日如实记录。</p>"}};
    server.route("GET", "/api/auth/merit_rule", [reply = okJson(doc)](const Request&) { return reply; });
    // Both spellings must reach the same target: "/auth/merit_rule" gains the "/api" prefix, while
    // the whole address is used as it is.
    for (const std::string& url : {std::string("/auth/merit_rule"), server.baseUrl().toStdString() + "/api/auth/merit_rule"}) {
        server.clearRequests();
        openDocument(url);
        EXPECT_EQ(only().target, "/api/auth/merit_rule") << url;
        EXPECT_EQ(only().header("authorization"), "Bearer old-token") << url;
        EXPECT_EQ(texts(), (std::vector<std::string>{"功过格修行守则", "2026-08-01T00:00:00"}));
        EXPECT_EQ(body(), "<p>每日如实记录。</p>");
        EXPECT_FALSE(loadingShows());
    }
}

TEST_F(HtmlViewTest, AnotherOriginGetsNoToken) {
    // Same machine, another host name: not a configured origin.
    QUrl other(server.baseUrl());
    other.setHost("localhost");
    // Only the host name differs and the port stays, so the request still reaches the test server,
    // where its missing header can be checked.
    openDocument(other.toString().toStdString() + "/api/auth/merit_rule");
    EXPECT_EQ(only().target, "/api/auth/merit_rule");
    EXPECT_TRUE(only().header("authorization").isEmpty());
}

TEST_F(HtmlViewTest, MissingMembersShowAsEmptyTexts) {
    server.route("GET", "/api/auth/merit_explanation",
                 [](const Request&) { return okJson(Json{{"content", "<p>说明</p>"}}); });
    openDocument("/auth/merit_explanation");
    EXPECT_EQ(texts(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(body(), "<p>说明</p>");
}

// One route answers with whatever `answer` holds at the time, so each case replaces it before
// opening the page.
TEST_F(HtmlViewTest, FailuresLeaveThePageEmpty) {
    const std::vector<std::tuple<Response, std::vector<std::string>>> cases = {
        {Response::json("{}", 500, "Internal Server Error"), {"数据请求失败了..."}},
        {Response::dropBeforeReply(), {"数据请求失败了..."}},
        {okJson(Json::array()), {}},                                  // "data" is not a map
        {okJson(Json{{"content", 5}, {"remark", "守则"}}), {}},          // a member that is not a text
    };
    Response answer;
    server.route("GET", "/api/auth/merit_rule", [&answer](const Request&) { return answer; });
    for (const auto& [reply, shown] : cases) {
        answer = reply;
        server.clearRequests();
        // Error messages pile up over the loop, so only those added by this case are compared. In
        // the second case `before` is 1 and the comparison starts at the second message.
        const std::size_t before = errors().size();
        openDocument("/auth/merit_rule");
        const std::vector<std::string> all = errors();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), shown);
        // In the last case the remark is a valid text, yet it stays empty too: one member of the
        // wrong type discards the whole document.
        EXPECT_EQ(texts(), (std::vector<std::string>{"", ""}));
        EXPECT_EQ(body(), "");
        EXPECT_FALSE(loadingShows());
    }
}

}  // namespace
}  // namespace record_test
