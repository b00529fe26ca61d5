// The notice detail: what it asks the service, what it shows of the answer, and what it shows when
// the request fails or the answer cannot be read.

#include "pages/message/newsdetail/state.h"
#include "ui/core/html_tester.h"

#include "page_test.h"

#include <gmock/gmock.h>

namespace {

using page_test::Json;
using page_test::Overlay;
using page_test::Request;
using page_test::Response;
using ui::test::byKey;
using ui::test::byKind;

// Opens the notice page on a signed-in client and checks the request it sends and what it then
// shows. A test sets the service's reply with answer(), which has to come before openNotice(),
// because opening the page sends the request and waits for it to settle. The checks then read the
// page's texts, its HTML node, the overlay's events and the console. Two tables cover the bad
// replies: failed requests show fixed error texts, while replies of the wrong shape leave the page
// empty and print an error.
class NewsDetailTest : public page_test::PageTest {
  protected:
    // Answers every notice request with `reply`.
    void answer(Response reply) {
        // {id} matches whatever notice is asked for, so a test that cares about the id has to
        // check the request's target itself.
        server.route("GET", "/api/auth/shownews/{id}", [reply](const Request&) { return reply; });
    }
    void openNotice(ui::Args args = {{"id", 7}}) {
        signIn();
        openRoute("newsdetail_page", std::move(args));
        settleRequests(1);
    }
    // The title and the date, in order.
    std::vector<std::string> texts() { return tester->textsIn(byKey("newsDetail")); }
    std::string content() { return ui::test::htmlOf(*tester, byKind(ui::kinds::html)); }
    std::vector<Overlay::Event> overlay() { return tester->overlay().events(); }
};

// Tests compare the whole event list with this, so a toast or a second loading text would fail
// them too.
const std::vector<Overlay::Event> kLoadedOnce = {{Overlay::Kind::loading, "loading"}, {Overlay::Kind::dismissed, ""}};

TEST_F(NewsDetailTest, ShowsTheNoticeAsItCame) {
    // The body's own "code" is not looked at.
    answer(Response::json(R"({"code":401,"data":{"id":7,"watched":3,"created_at":"2026-12-01 09:30:00",
        "type":1,"title":"2027 年春季学期报名通知","content":"<p>春季学期将于 <b>2 月 20 日</b>开学。</p>"}})"));
    openNotice();

    const Request request = only();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/api/auth/shownews/7");
    EXPECT_EQ(request.header("authorization"), "Bearer old-token");

    EXPECT_EQ(texts(), (std::vector<std::string>{"2027 年春季学期报名通知", "2026-12-01 09:30:00"}));
    EXPECT_EQ(content(), "<p>春季学期将于 <b>2 月 20 日</b>开学。</p>");
    // The id and the watched count are not among the page's texts, so they are read from its
    // state.
    const auto state = topState<NewsDetailState>();
    EXPECT_EQ(state->id, 7);
    EXPECT_EQ(state->watched, 3);
    EXPECT_EQ(overlay(), kLoadedOnce);
    EXPECT_THAT(console.printed(), ::testing::HasSubstr("NewsDetailPage Lifecycle.initState \n"));
}

TEST_F(NewsDetailTest, TheTitleBarIsEmptyInTheLightSystemBarColour) {
    answer(Response::json(R"({"data":{"id":7,"title":"通知"}})"));
    openNotice();
    // The cast to a reference copies nothing and throws std::bad_any_cast if the node holds other
    // props, which fails the test.
    const auto& bar = std::any_cast<const ui::AppBarProps&>(tester->find(byKind(ui::kinds::appBar)).props);
    EXPECT_EQ(bar.background, std::optional<ui::Color>(0xFFCFCBC6)) << "the system bars' colour, not the theme's";
    // Each("") accepts a bar with an empty title as well as one with no text at all.
    EXPECT_THAT(tester->textsIn(byKind(ui::kinds::appBar)), ::testing::Each(""));
}

TEST_F(NewsDetailTest, ContentWithoutMarkupReachesTheRendererAsItIs) {
    answer(Response::json(R"({"data":{"id":5,"title":"国庆假期安排","content":"10 月 1 日至 7 日放假。"}})"));
    openNotice({{"id", 5}});
    EXPECT_EQ(content(), "10 月 1 日至 7 日放假。");
    // Members the notice lacks show as empty texts.
    EXPECT_EQ(texts(), (std::vector<std::string>{"国庆假期安排", ""}));
}

TEST_F(NewsDetailTest, OpenedWithoutArgumentsItAsksForNotice0) {
    answer(Response::json(R"({"data":{"id":0,"title":"无"}})"));
    // The explicit {} replaces the default {{"id", 7}}, so the route gets no id and the page falls
    // back to 0.
    openNotice({});
    EXPECT_EQ(only().target, "/api/auth/shownews/0");
}

struct FailureCase {
    const char* name;
    Response reply;
    // Lets GoogleTest print a failing case by its name rather than by its bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class NewsDetailFailure : public NewsDetailTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NewsDetailFailure, ShowsTheErrorTexts) {
    answer(GetParam().reply);
    openNotice();
    EXPECT_EQ(texts(), (std::vector<std::string>{"数据错误", ""}));
    EXPECT_EQ(content(), "数据出错了");
    // The page was opened with id 7, yet its state holds 0 after a failure: the argument is not
    // copied there.
    EXPECT_EQ(topState<NewsDetailState>()->id, 0);
    EXPECT_EQ(overlay(), kLoadedOnce);
}

// The status text counts as well as the code: 200 with "Fine" fails although its body holds a
// readable id 7. A top-level list also ends here, not among the unreadable shapes below.
INSTANTIATE_TEST_SUITE_P(
    Table, NewsDetailFailure,
    ::testing::Values(FailureCase{"ServerError", Response::status(500, "Internal Server Error")},
                      FailureCase{"NotFound", Response::json(R"({"message":"该公告不存在"})", 404, "Not Found")},
                      FailureCase{"StatusTextNotOk", Response::json(R"({"data":{"id":7}})", 200, "Fine")},
                      FailureCase{"Dropped", Response::dropBeforeReply()},
                      FailureCase{"NotAnObject", Response::json(R"([{"id":7}])")}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShapeCase {
    const char* name;
    const char* body;
    const char* printed;  // part of the console line
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
};

class NewsDetailShape : public NewsDetailTest, public ::testing::WithParamInterface<ShapeCase> {};

// The reply cannot be read: the error is printed, the page stays empty, the overlay is gone.
TEST_P(NewsDetailShape, PrintsTheErrorAndStaysEmpty) {
    answer(Response::json(GetParam().body));
    openNotice();
    // Title and content are empty here, unlike the error texts that a failed request shows.
    EXPECT_EQ(texts(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(content(), "");
    EXPECT_EQ(overlay(), kLoadedOnce);
    EXPECT_TRUE(console.contains(GetParam().printed)) << console.all();
    EXPECT_FALSE(console.contains("secret title")) << "no value of the reply is printed";
}

// The printed part is the path of the member that could not be read: a missing "data" gives
// "data", an id sent as the text "7" gives "data.id". Each body carries "secret title", so the
// check that no value is printed has something to find.
INSTANTIATE_TEST_SUITE_P(
    Table, NewsDetailShape,
    ::testing::Values(ShapeCase{"NoData", R"({"code":200,"title":"secret title"})", "data"},
                      ShapeCase{"TextId", R"({"data":{"id":"7","title":"secret title"}})", "data.id"},
                      ShapeCase{"DataIsAList", R"({"data":[{"title":"secret title"}]})", "data"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
