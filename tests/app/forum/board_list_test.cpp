// The board list: what each gesture asks the service for, how the rows and the paging move, the
// three failure texts, the cards, and where the menu and the cards lead.

#include "forum_fixture.h"
#include "pages/discuss/main/state.h"
#include "placeholder_page.h"

#include <chrono>
#include <functional>
#include <map>

namespace forum_test {
namespace {

using namespace std::chrono_literals;

// Answers the listing by its query; a query without an answer gets a page without posts.
class BoardListTest : public ForumTest {
  public:  // the gestures of the paging table
    void SetUp() override {
        ForumTest::SetUp();
        server.route("GET", "/api/auth/discussion", [this](const Request& r) {
            asked.push_back(r.rawQuery().toStdString());
            const auto found = answers.find(r.rawQuery().toStdString());
            return found == answers.end() ? listing({}) : found->second;
        });
        // Pages opened from here stand in as placeholders: only the taps are looked at.
        for (const auto& [route, type] : std::vector<std::pair<std::string, std::string>>{
                 {"discuss_view_page", "DiscussViewPage"},
                 {"discuss_mine_page", "DiscussMinePage"},
                 {"discuss_create_page", "DiscussCreatePage"}})
            standIn(route, placeholder::connectedPage(route, type));
    }

    void open() {
        signIn();
        openRoute("discuss_index_page");
        settleRequests(1);
    }
    std::shared_ptr<DiscussIndexState> state() { return topState<DiscussIndexState>(); }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& row : state()->list) out.push_back(row->title);
        return out;
    }
    ui::RefreshPhase footer() { return state()->refreshController->footerPhase(); }

    void pullUp() {
        const int before = server.requestCount();
        if (tester->pullUp(byKey("posts"))) settleRequests(before + 1);
    }
    void pullDown() {
        const int before = server.requestCount();
        tester->pullDown(byKey("posts"));
        settleRequests(before + 1);
    }
    void tapBoard(const std::string& label) {
        const int before = server.requestCount();
        tester->choose(byKey("boards"), label);
        settleRequests(before + 1);
    }
    void search(const std::string& words) {
        const int before = server.requestCount();
        tester->enterText(byKey("search"), words);
        tester->tap(byKey("searchButton"));
        settleRequests(before + 1);
    }

    std::map<std::string, Response> answers = {
        {"page=1&type=1&search=", listing(posts("A", 2))},
        {"page=2&type=1&search=", listing(posts("A", 1, 3))},
        {"page=1&type=3&search=", listing(posts("C", 1, 20))},
        {"page=2&type=3&search=", listing(posts("C", 1, 21))},
        {"page=1&type=&search=zen", listing(posts("S", 1, 30))},
        {"page=2&type=&search=zen", listing(posts("S", 1, 31))},
        {"page=1&type=3&search=zen", listing(posts("Z", 1, 40))},
        {"page=2&type=3&search=zen", listing(posts("Z", 1, 41))},
    };
    std::vector<std::string> asked;
};

struct PagingCase {
    const char* name;
    std::function<void(BoardListTest&)> gestures;  // after the opening load
    std::vector<std::string> asked;                // after the opening's "page=1&type=1&search="
    std::vector<std::string> titles;
    int type;
    ui::RefreshPhase footer;
    std::vector<std::string> errors;
    friend void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }
};

class PagingTest : public BoardListTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, AsksForThePagesAndShowsTheRows) {
    const PagingCase& c = GetParam();
    open();
    c.gestures(*this);
    std::vector<std::string> expected{"page=1&type=1&search="};
    expected.insert(expected.end(), c.asked.begin(), c.asked.end());
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(titles(), c.titles);
    EXPECT_EQ(state()->type, c.type);
    EXPECT_EQ(footer(), c.footer);
    EXPECT_EQ(errors(), c.errors);
    EXPECT_TRUE(overlayDown());
    for (const auto& request : server.requests()) EXPECT_EQ(request.header("Authorization"), "Bearer old-token");
}

using Phase = ui::RefreshPhase;

INSTANTIATE_TEST_SUITE_P(
    Gestures, PagingTest,
    ::testing::Values(
        PagingCase{"Open", [](auto&) {}, {}, {"A1", "A2"}, 1, Phase::idle, {}},
        PagingCase{"LoadMoreAsksPage2", [](auto& t) { t.pullUp(); },
                   {"page=2&type=1&search="}, {"A1", "A2", "A3"}, 1, Phase::succeeded, {}},
        // Page 3 holds no posts: the rows stay and nothing more is asked for.
        PagingCase{"LoadMoreToTheEnd",
                   [](auto& t) {
                       t.pullUp();
                       t.pullUp();
                       t.pullUp();
                   },
                   {"page=2&type=1&search=", "page=3&type=1&search="}, {"A1", "A2", "A3"}, 1, Phase::noMore, {}},
        PagingCase{"PullDownStartsThePagingOver",
                   [](auto& t) {
                       t.pullUp();
                       t.pullDown();
                       t.pullUp();
                   },
                   {"page=2&type=1&search=", "page=1&type=1&search=", "page=2&type=1&search="},
                   {"A1", "A2", "A3"}, 1, Phase::succeeded, {}},
        PagingCase{"BoardTabPagesThatBoard",
                   [](auto& t) {
                       t.tapBoard("網站問題");
                       t.pullUp();
                   },
                   {"page=1&type=3&search=", "page=2&type=3&search="}, {"C20", "C21"}, 3, Phase::succeeded, {}},
        // A search covers all boards; its load-more asks the same; a pull-down goes back to the board.
        PagingCase{"SearchPagesAllBoards",
                   [](auto& t) {
                       t.search("zen");
                       t.pullUp();
                   },
                   {"page=1&type=&search=zen", "page=2&type=&search=zen"}, {"S30", "S31"}, 1, Phase::succeeded, {}},
        PagingCase{"PullDownAfterASearch",
                   [](auto& t) {
                       t.search("zen");
                       t.pullDown();
                   },
                   {"page=1&type=&search=zen", "page=1&type=1&search="}, {"A1", "A2"}, 1, Phase::idle, {}},
        // A tab keeps the search text of the rows shown, and so does its load-more.
        PagingCase{"BoardTabAfterASearch",
                   [](auto& t) {
                       t.search("zen");
                       t.tapBoard("網站問題");
                       t.pullUp();
                   },
                   {"page=1&type=&search=zen", "page=1&type=3&search=zen", "page=2&type=3&search=zen"},
                   {"Z40", "Z41"}, 3, Phase::succeeded, {}},
        // No posts: the list empties, the board a reload asks for stays the old one.
        PagingCase{"BoardWithoutPosts",
                   [](auto& t) {
                       t.tapBoard("心得分享");
                       t.pullUp();
                   },
                   {"page=1&type=5&search="}, {}, 1, Phase::noMore, {}},
        // A failed load-more keeps the rows; the same page may be asked again.
        PagingCase{"LoadMoreFails",
                   [](auto& t) {
                       t.answers["page=2&type=1&search="] = Response::status(500, "Internal Server Error");
                       t.pullUp();
                       t.answers["page=2&type=1&search="] = listing(posts("A", 1, 3));
                       t.pullUp();
                   },
                   {"page=2&type=1&search=", "page=2&type=1&search="}, {"A1", "A2", "A3"}, 1, Phase::succeeded,
                   {"网络或者服务器数据错误了"}},
        PagingCase{"LoadMoreWithoutPosts",
                   [](auto& t) {
                       t.answers["page=2&type=1&search="] = jsonReply({{"code", 200}, {"data", {{"news", Json::array()}}}});
                       t.pullUp();
                   },
                   {"page=2&type=1&search="}, {"A1", "A2"}, 1, Phase::failed, {"数据解析异常"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardListTest, AFailedLoadMoreEndsTheLoadAsFailed) {
    open();
    answers["page=2&type=1&search="] = jsonReply({{"code", 200}}, 201, "OK");
    pullUp();
    EXPECT_EQ(footer(), ui::RefreshPhase::failed);
    EXPECT_EQ(errors(), std::vector<std::string>{"当前用户没有权限"});
    EXPECT_EQ(titles(), (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(state()->page, 2);
}

// The strip keeps the tapped board highlighted even when that board shows nothing.
TEST_F(BoardListTest, TheStripHighlightsTheTappedBoard) {
    open();
    tapBoard("心得分享");
    EXPECT_EQ(state()->boardSelection->index(), 4);
    EXPECT_TRUE(titles().empty());
}

// A load-more of a board the student has left, answering after the new board's rows came: whatever
// it brings (rows, none, a failure, a reply of the wrong shape), it adds nothing to the new rows,
// says nothing and leaves their paging to them: their own load-more goes meanwhile.
struct LateLoadMore {
    const char* name;
    Response reply;
    friend void PrintTo(const LateLoadMore& c, std::ostream* os) { *os << c.name; }
};

class LoadMoreOfALeftBoard : public BoardListTest, public ::testing::WithParamInterface<LateLoadMore> {};

TEST_P(LoadMoreOfALeftBoard, ChangesNothingOfTheNewBoard) {
    open();
    const auto gate = std::make_shared<loopback_http::ReplyGate>();
    answers["page=2&type=1&search="] = Response(GetParam().reply).heldBy(gate);
    const int before = server.requestCount();
    ASSERT_TRUE(tester->pullUp(byKey("posts")));
    settleRequests(before + 1);
    tapBoard("網站問題");
    ASSERT_EQ(titles(), std::vector<std::string>{"C20"});
    pullUp();
    ASSERT_EQ(titles(), (std::vector<std::string>{"C20", "C21"}));
    ASSERT_EQ(asked.back(), "page=2&type=3&search=");

    gate->open();
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return *exchangesEnded >= server.requestCount();
    }));
    tester->settle();
    EXPECT_EQ(titles(), (std::vector<std::string>{"C20", "C21"}));
    EXPECT_EQ(state()->page, 3);
    EXPECT_EQ(footer(), ui::RefreshPhase::succeeded) << "the new board's load-more stands";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LoadMoreOfALeftBoard,
    ::testing::Values(LateLoadMore{"Rows", listing(posts("A", 1, 3))}, LateLoadMore{"NoRows", listing({})},
                      LateLoadMore{"Failed", Response::status(500, "Internal Server Error")},
                      LateLoadMore{"WrongShape", jsonReply({{"code", 200}, {"data", {{"news", Json::array()}}}})}),
    [](const auto& info) { return std::string(info.param.name); });

// While a board's first page is on its way, the rows shown are about to go: a pull at their end
// asks nothing, and the new board's rows end the pull.
TEST_F(BoardListTest, NoLoadMoreIsAskedWhileANewBoardLoads) {
    open();
    const auto gate = std::make_shared<loopback_http::ReplyGate>();
    answers["page=1&type=3&search="] = listing(posts("C", 1, 20)).heldBy(gate);
    const int before = server.requestCount() + 1;
    tester->choose(byKey("boards"), "網站問題");
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return server.requestCount() == before;
    }));
    ASSERT_TRUE(tester->pullUp(byKey("posts")));
    tester->settle();
    EXPECT_EQ(server.requestCount(), before) << "asked: " << asked.back();

    gate->open();
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return titles() == std::vector<std::string>{"C20"};
    }));
    EXPECT_NE(footer(), ui::RefreshPhase::running);
    pullUp();
    EXPECT_EQ(asked.back(), "page=2&type=3&search=");
    EXPECT_EQ(titles(), (std::vector<std::string>{"C20", "C21"}));
}

struct FirstPageFailure {
    const char* name;
    Response reply;
    std::string error;
    bool rowsKept;
};

// A reload that fails: the request's failure or a status other than 200 empties the list; a reply
// that cannot be read keeps the rows shown. Either way nothing more is loaded.
TEST_F(BoardListTest, AFailedReloadShowsItsText) {
    const std::vector<FirstPageFailure> cases = {
        {"server error", Response::status(500, "Internal Server Error"), "网络或者服务器数据错误了", false},
        {"dropped", Response::dropBeforeReply(), "网络或者服务器数据错误了", false},
        {"status text", Response::status(200, "Fine"), "网络或者服务器数据错误了", false},
        {"created", jsonReply({{"code", 200}}, 201, "OK"), "当前用户没有权限", false},
        {"not an object", Response::json("[1]"), "数据解析异常", true},
        {"posts of the wrong type", jsonReply({{"data", {{"posts", {{"data", "none"}}}}}}), "数据解析异常", true},
        {"post without its board", [] {
             Json p = listedPost(9, "X");
             p.erase("type_name");
             return listing({p});
         }(), "数据解析异常", true},
        {"post without its author", [] {
             Json p = listedPost(9, "X");
             p.erase("student_name");
             return listing({p});
         }(), "数据解析异常", true},
        {"no date", [] {
             Json p = listedPost(9, "X");
             p["created_at"] = "yesterday";
             return listing({p});
         }(), "数据解析异常", true},
    };
    open();
    for (const FirstPageFailure& c : cases) {
        SCOPED_TRACE(c.name);
        answers["page=1&type=1&search="] = listing(posts("A", 2));
        pullDown();
        ASSERT_EQ(titles().size(), 2u);
        const std::size_t shown = errors().size();
        answers["page=1&type=1&search="] = c.reply;
        pullDown();
        ASSERT_EQ(errors().size(), shown + 1);
        EXPECT_EQ(errors().back(), c.error);
        EXPECT_EQ(titles().size(), c.rowsKept ? 2u : 0u);
        EXPECT_EQ(footer(), ui::RefreshPhase::noMore);
        EXPECT_TRUE(overlayDown());
    }
}

TEST_F(BoardListTest, TheOpeningLoadShowsItsOverlayAndTheBoardsWaitingText) {
    open();
    EXPECT_EQ(loadings(), std::vector<std::string>{"网路请求中..."});
    tapBoard("網站問題");
    search("zen");
    EXPECT_EQ(loadings(), (std::vector<std::string>{"网路请求中...", "加载中...", "加载中..."}));
    pullUp();
    EXPECT_EQ(loadings().size(), 3u) << "a load-more shows no overlay";
}

TEST_F(BoardListTest, EnterInTheSearchFieldDoesNotSearch) {
    open();
    tester->enterText(byKey("search"), "zen");
    tester->submit(byKey("search"));
    tester->settle();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(BoardListTest, TheCardsShowTitleAuthorDayRepliesAndTheNewestReplier) {
    Json answered = listedPost(5, "如何发心");
    answered["created_at"] = "2021-05-03T10:20:30";
    answered["replies"] = Json::array({{{"id", 50}}, {{"id", 51}}});
    answered["last_reply"] = {{"id", 51}, {"get_student_name", author(44, "s0044")}};
    Json quiet = listedPost(6, "");
    quiet.erase("replies");
    answers["page=1&type=1&search="] = listing({answered, quiet});
    open();
    EXPECT_EQ(tester->textsIn(byKey("post5")),
              (std::vector<std::string>{"主題:", "如何发心", "發表者:", "s30", "2021/05/03", "回復:", "2", "最新回應:",
                                        "s0044"}));
    EXPECT_EQ(tester->textsIn(byKey("post6")),
              (std::vector<std::string>{"主題:", "", "發表者:", "s30", "2024/09/07", "回復:", "0", "最新回應:", ""}));
    EXPECT_EQ(state()->list[0]->typeName, "板1");
}

TEST_F(BoardListTest, TheUpdateTimeMovesOnlyWithALoadMore) {
    open();
    EXPECT_TRUE(state()->updateTime.empty());
    pullUp();
    const std::string loaded = state()->updateTime;
    EXPECT_FALSE(loaded.empty());
    pullDown();
    tapBoard("網站問題");
    EXPECT_EQ(state()->updateTime, loaded);
}

// A card opens the post without reloading on return; the menu opens the own posts, or the
// editor, after which the first page of the board is loaded again.
TEST_F(BoardListTest, CardsAndMenuOpenTheirPages) {
    open();
    tester->tap(byKey("post1"));
    ASSERT_EQ(tester->navigator().lastPush()->route, "discuss_view_page");
    EXPECT_EQ(tester->navigator().lastPush()->args, (ui::Args{{"id", 1}}));
    tester->navigator().finish();
    tester->settle();

    tester->choose(byKey("menu"), "个人帖子");
    EXPECT_EQ(tester->navigator().lastPush()->route, "discuss_mine_page");
    tester->navigator().finish();
    tester->settle();
    EXPECT_EQ(asked.size(), 1u);

    tapBoard("網站問題");
    tester->choose(byKey("menu"), "发帖");
    EXPECT_EQ(tester->navigator().lastPush()->route, "discuss_create_page");
    EXPECT_TRUE(tester->navigator().lastPush()->args.empty());
    tester->navigator().finish();
    settleRequests(3);
    EXPECT_EQ(asked.back(), "page=1&type=3&search=");
}

}  // namespace
}  // namespace forum_test
