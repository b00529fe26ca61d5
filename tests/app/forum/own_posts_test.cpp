// The own-posts page: the two kinds it asks for, the cards with the dates as sent, and an empty
// list with one text for every failure.

#include "forum_fixture.h"
#include "pages/discuss/mine/state.h"
#include "placeholder_page.h"

namespace forum_test {
namespace {

class OwnPostsTest : public ForumTest {
  protected:
    void SetUp() override {
        ForumTest::SetUp();
        // The handler reads the members when a request arrives, so a test can assign a new reply
        // between two loads. Type 2 gets `replies` and any other value gets `mine`.
        server.route("GET", "/api/auth/discussion_personal", [this](const Request& r) {
            return r.query().queryItemValue("type") == "2" ? replies : mine;
        });
        standIn("discuss_view_page", placeholder::connectedPage(
                                         "discuss_view_page", "DiscussViewPage"));
    }
    void open() {
        signIn();
        openRoute("discuss_mine_page");
        settleRequests(1);
    }
    void tab(const std::string& label) {
        // Read before the tap, since the wait is for a total: a second tap on the same tab has to
        // take the count from 2 to 3.
        const int before = server.requestCount();
        tester->choose(byKey("kinds"), label);
        settleRequests(before + 1);
    }
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (const auto& row : topState<DiscussMineState>()->list) out.push_back(row->title);
        return out;
    }

    Response mine = listing({listedPost(1, "我的帖子", 1, kMe)});
    Response replies = listing({listedPost(2, "回过的帖子"), listedPost(3, "又一帖")});
};

TEST_F(OwnPostsTest, OpensOnTheStudentsPostsAndTheTabsSwitchKinds) {
    open();
    EXPECT_EQ(server.lastRequest().target, "/api/auth/discussion_personal?page=1&type=1&search=&per_page=1000");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    EXPECT_EQ(loadings(), std::vector<std::string>{"网路请求中..."});
    EXPECT_EQ(titles(), std::vector<std::string>{"我的帖子"});
    // The date as the service sends it.
    EXPECT_TRUE(tester->exists(inside(byKey("post1"), byText("2024-09-02 10:20:30"))));

    tab("回復");
    EXPECT_EQ(server.lastRequest().query().queryItemValue("type"), "2");
    EXPECT_EQ(titles(), (std::vector<std::string>{"回过的帖子", "又一帖"}));
    tab("回復");
    EXPECT_EQ(server.requestCount(), 3) << "the highlighted tab loads again too";
    tab("帖子");
    EXPECT_EQ(titles(), std::vector<std::string>{"我的帖子"});
    EXPECT_TRUE(errors().empty());
}

TEST_F(OwnPostsTest, ACardOpensThePostAndTheReturnReloadsNothing) {
    open();
    tester->tap(byKey("post1"));
    ASSERT_EQ(tester->navigator().lastPush()->route, "discuss_view_page");
    EXPECT_EQ(tester->navigator().lastPush()->args, (ui::Args{{"id", 1}}));
    tester->navigator().finish();
    tester->settle();
    // Still the one request made by open().
    EXPECT_EQ(server.requestCount(), 1);
}

// Every failure empties the list; a reply without posts is an empty list and no message.
TEST_F(OwnPostsTest, AFailureEmptiesTheList) {
    const std::vector<std::tuple<const char*, Response, std::vector<std::string>>> cases = {
        {"server error", Response::status(500, "Internal Server Error"), {"网络或者服务器数据错误了"}},
        {"created", jsonReply({{"code", 200}}, 201, "OK"), {"当前用户没有权限"}},
        {"not an object", Response::json("[]"), {"数据解析异常"}},
        {"post without author", [] {
             // One post that lacks its author fails the parse of the whole list.
             Json p = listedPost(2, "X");
             p.erase("student_name");
             return listing({p});
         }(), {"数据解析异常"}},
        {"no posts", jsonReply({{"code", 200}, {"data", Json::object()}}), {}},
        {"empty", listing({}), {}},
    };
    open();
    for (const auto& [what, reply, texts] : cases) {
        SCOPED_TRACE(what);
        // Goes back to the kind that has a post, so that the list is filled before each failure
        // and its emptiness afterwards comes from this case.
        tab("帖子");
        ASSERT_EQ(titles().size(), 1u);
        // Texts pile up over the loop, so the ones before this position belong to earlier cases.
        const std::size_t shown = errors().size();
        replies = reply;
        tab("回復");
        EXPECT_TRUE(titles().empty());
        // Copied once because both iterators below must come from the same vector.
        const std::vector<std::string> all = errors();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(shown), all.end()), texts);
        EXPECT_TRUE(overlayDown());
    }
}

}  // namespace
}  // namespace forum_test
