// The post view: the post and its replies as cards, the author's own buttons, the delete with its
// question, the editors it opens and the reloads after them, and the failure texts.

#include "forum_fixture.h"
#include "pages/discuss/view/state.h"
#include "placeholder_page.h"
#include "ui/core/html_tester.h"

namespace forum_test {
namespace {

// Drives the post view against a scripted server, from the loaded JSON to the cards, dialogs and
// pushed pages. Two stored replies steer it: `view` answers each load of the post and `deleted`
// answers both kinds of delete. A test changes them before the action that sends the request, and
// calls open() before touching the page. Loads are counted from the requests the server saw, so a
// test can tell a reload from cards that merely stayed. Deleting takes two steps, askToDelete()
// and then confirm().
Json viewedReply(int id, int student, const std::string& account, const std::string& content) {
    return {{"id", id},
            {"post", 7},
            {"student", student},
            {"content", content},
            {"created_at", "2024-09-02 09:00:00"},
            {"get_student_name", {{"id", student}, {"account", account}}}};
}

// Post 7 by the signed-in student, with a reply by someone else and one of the student's own.
Json viewedPost() {
    // Post 7 and reply 72 carry kMe as student while reply 71 carries 30, and the edit and delete
    // buttons depend on that difference. The title is text found nowhere else, so its absence from
    // the page can be checked.
    return {{"id", 7},
            {"type", 2},
            {"student", kMe},
            {"title", "不显示的标题"},
            {"content", "<p>正文<a href=\"https://example.org/a\">链接</a></p>"},
            {"created_at", "2024-09-01 10:00:00"},
            {"student_name", {{"id", kMe}, {"account", "s2023001"}}},
            {"replies", Json::array({viewedReply(71, 30, "s30", "<b>赞</b>"),
                                     viewedReply(72, kMe, "s2023001", "谢谢")})}};
}

// The post sits two levels down, under data and then post. A reply whose data is an empty object
// therefore has no post and counts as a parse failure.
Response postReply(const Json& post) {
    return jsonReply({{"code", 200}, {"data", {{"post", post}}}});
}

class PostViewTest : public ForumTest {
  protected:
    void SetUp() override {
        ForumTest::SetUp();
        // The three handlers look up the member at request time. Assigning `view` or `deleted` in
        // the middle of a test therefore affects the next request, not the cards already shown.
        server.route("GET", "/api/auth/discussion/{id}", [this](const Request&) { return view; });
        server.route("DELETE", "/api/auth/discussion/{id}", [this](const Request&) { return deleted; });
        server.route("DELETE", "/api/auth/replies/{id}", [this](const Request&) { return deleted; });
        for (const auto& [route, type] : std::vector<std::pair<std::string, std::string>>{
                 {"discuss_index_page", "DiscussIndexPage"},
                 {"discuss_reply_page", "ReplyPage"},
                 {"discuss_create_page", "DiscussCreatePage"}})
            standIn(route, placeholder::connectedPage(route, type));
    }

    // Puts the index page below the view, so that a delete which closes the view has a page to
    // return to.
    void open() {
        signIn();
        openRoute("discuss_index_page");
        // The task is held but not awaited, so open() can go on to settle the load while the view
        // is on top.
        [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed("discuss_view_page", {{"id", 7}});
        settleFor(1);
    }
    std::shared_ptr<DiscussViewState> state() { return topState<DiscussViewState>(); }
    int views() {
        int count = 0;
        // Deleting the post goes to the same path, so the method has to be checked: after one load
        // and three failed deletes this still gives 1.
        for (const Request& r : requestsTo("/api/auth/discussion/7")) count += r.method == "GET" ? 1 : 0;
        return count;
    }
    // The post itself is the first item, so a post with two replies gives 3 and one without
    // replies gives 1.
    int cards() { return static_cast<int>(state()->replyItems.size()); }
    // Leaves the question open, so a test can still change `view` or `deleted` before it answers.
    // It returns void because ASSERT_TRUE needs that.
    void askToDelete(const std::string& key) {
        tester->tap(byKey(key));
        // The dialog may not be up right after the tap, so the page is settled again and again
        // until it is.
        testing_support::waitUntil([&] {
            tester->settle();
            return tester->dialogs().isOpen();
        });
        ASSERT_TRUE(tester->exists(byText("确定要刪除吗？")));
    }
    // Answers "是" and waits for the `requests` that follow.
    void confirm(int requests) {
        // Taken before the answer, as the requests start with it. Deleting a reply needs 2, the
        // delete and the reload; deleting the post, or a delete that fails, needs 1.
        const int before = server.requestCount();
        tester->tap(byText("是"));
        settleRequests(before + requests);
    }

    Response view = postReply(viewedPost());
    Response deleted = jsonReply({{"code", 200}, {"message", "删除成功"}});
};

TEST_F(PostViewTest, ShowsThePostThenItsRepliesWithoutTheTitle) {
    open();
    EXPECT_EQ(server.lastRequest().method, "GET");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    EXPECT_TRUE(loadings().empty()) << "the post loads without an overlay";
    // The post and its two replies.
    ASSERT_EQ(cards(), 3);
    EXPECT_EQ(tester->textsIn(byKey("postCard7")),
              (std::vector<std::string>{"發表人:", "s2023001", "時間：", "2024-09-01 10:00:00"}));
    EXPECT_EQ(tester->textsIn(byKey("replyCard71")),
              (std::vector<std::string>{"留言:", "s30", "", "", "時間：", "2024-09-02 09:00:00"}));
    EXPECT_FALSE(tester->exists(byText("不显示的标题")));
    // Users' text is shown only as the HTML element shows it.
    EXPECT_EQ(ui::test::htmlOf(*tester, inside(byKey("replyCard71"), byKind(ui::kinds::html))), "<b>赞</b>");
    ui::test::tapLink(*tester, inside(byKey("postCard7"), byKind(ui::kinds::html)), "https://example.org/a");
    EXPECT_EQ(launched, std::vector<std::string>{"https://example.org/a"});
}

// Content written in the editors shows as meant: a link as a link that opens in the browser, a
// picture as a picture that opens in the picture view, a line end as a line end; an address the
// content text may not hold stays text, and HTML from other writers stays as it is.
TEST_F(PostViewTest, TheEditorsMarkupShowsAsMeant) {
    // A 1x1 PNG.
    const std::string picture =
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";
    // Each entry has the card's key, the content as stored and the HTML expected from it. Line
    // ends inside the text become <br>, while the last one stays a plain line end. In reply 71 the
    // javascript address stays as typed and the mailto one becomes a link. Reply 72 is already
    // HTML, so even its bracketed link is left alone.
    const std::vector<std::tuple<std::string, std::string, std::string>> cards = {
        {"postCard7", "第一行\n见 [<b>指南</b>](https://example.org/guide)\n![](" + picture + ")\n",
         "第一行<br>见 <a href=\"https://example.org/guide\"><b>指南</b></a><br><img src=\"" + picture +
             "\">\n"},
        {"replyCard71", "[点我](javascript:alert(1))\n[信](mailto:a@example.org)\n",
         "[点我](javascript:alert(1))<br><a href=\"mailto:a@example.org\">信</a>\n"},
        {"replyCard72", "<p>一\n[甲](https://example.org/j)</p>\n<p>二</p>\n",
         "<p>一\n[甲](https://example.org/j)</p>\n<p>二</p>\n"},
    };
    Json post = viewedPost();
    // The cards are in page order: the post, then reply 71 at index 0 and reply 72 at index 1.
    post["content"] = std::get<1>(cards[0]);
    post["replies"][0]["content"] = std::get<1>(cards[1]);
    post["replies"][1]["content"] = std::get<1>(cards[2]);
    view = postReply(post);
    open();
    for (const auto& [card, content, html] : cards) {
        SCOPED_TRACE(card);
        EXPECT_EQ(ui::test::htmlOf(*tester, inside(byKey(card), byKind(ui::kinds::html))), html);
    }
    // The markup is turned into HTML for display, and the item still holds the text an editor
    // would have to show.
    EXPECT_EQ(state()->replyItems[0]->content, std::get<1>(cards[0])) << "the state keeps the content as stored";

    const ui::test::Finder postHtml = inside(byKey("postCard7"), byKind(ui::kinds::html));
    ui::test::tapLink(*tester, postHtml, "https://example.org/guide");
    ui::test::tapLink(*tester, inside(byKey("replyCard71"), byKind(ui::kinds::html)), "mailto:a@example.org");
    tester->settle();
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/guide", "mailto:a@example.org"}));
    // Tapped after the links, since the check below looks at the last push.
    ui::test::tapImage(*tester, postHtml, picture);
    tester->settle();
    ASSERT_TRUE(tester->navigator().lastPush());
    EXPECT_EQ(tester->navigator().lastPush()->route, "image_view_page");
}

TEST_F(PostViewTest, OnlyTheStudentsOwnItemsOfferEditAndDelete) {
    open();
    // Reply 71 by student 30 must have neither button, while the post and reply 72 must have both.
    for (const auto& [card, own] : std::vector<std::pair<std::string, bool>>{
             {"post7", true}, {"reply71", false}, {"reply72", true}}) {
        SCOPED_TRACE(card);
        EXPECT_EQ(tester->exists(byKey("edit:" + card)), own);
        EXPECT_EQ(tester->exists(byKey("delete:" + card)), own);
    }
}

TEST_F(PostViewTest, APostWithoutRepliesIsOneCard) {
    Json post = viewedPost();
    // A missing replies key is tried first and an empty array after it; both must give one card
    // and no error text.
    post.erase("replies");
    view = postReply(post);
    open();
    EXPECT_EQ(cards(), 1);
    post["replies"] = Json::array();
    view = postReply(post);
    // Opening the reply editor and closing it is how these tests make the page load again. The new
    // `view` has to be in place before the editor closes.
    tester->tap(byKey("reply"));
    tester->navigator().finish();
    settleFor(1);
    EXPECT_EQ(views(), 2);
    EXPECT_EQ(cards(), 1);
    EXPECT_TRUE(errors().empty());
}

TEST_F(PostViewTest, AnAuthorWithoutAccountShowsAnEmptyName) {
    Json post = viewedPost();
    // The author object is there but has no account, which gives an empty name. Leaving out the
    // whole object is a parse failure instead, as the failure cases below show.
    post["student_name"] = {{"id", kMe}};
    view = postReply(post);
    open();
    ASSERT_EQ(cards(), 3);
    EXPECT_EQ(state()->replyItems[0]->account, "");
    EXPECT_TRUE(errors().empty());
}

// A load that fails shows its text; a reload that fails keeps the cards shown.
TEST_F(PostViewTest, AFailedLoadShowsItsTextAndKeepsTheCards) {
    // The 201 reply has code 200 in its body and is still refused, so the body's code alone does
    // not make a load succeed. A single reply without its author fails the load as a whole; that
    // reply is not just left out.
    const std::vector<std::tuple<const char*, Response, std::string>> cases = {
        {"server error", Response::status(500, "Internal Server Error"), "网络或者服务器数据错误了"},
        {"created", jsonReply({{"code", 200}}, 201, "OK"), "当前用户没有权限"},
        {"not an object", Response::json("[]"), "数据解析异常"},
        {"no post", jsonReply({{"code", 200}, {"data", Json::object()}}), "数据解析异常"},
        {"post without author", [] {
             Json post = viewedPost();
             post.erase("student_name");
             return postReply(post);
         }(), "数据解析异常"},
        {"reply without author", [] {
             Json post = viewedPost();
             post["replies"][1].erase("get_student_name");
             return postReply(post);
         }(), "数据解析异常"},
    };
    // The first load succeeds, which gives the three cards that each failed reload has to keep.
    open();
    ASSERT_EQ(cards(), 3);
    for (const auto& [what, reply, text] : cases) {
        SCOPED_TRACE(what);
        view = reply;
        tester->tap(byKey("reply"));
        tester->navigator().finish();
        settleFor(1);
        ASSERT_FALSE(errors().empty());
        // Earlier texts stay in the list, so the newest one is compared.
        EXPECT_EQ(errors().back(), text);
        EXPECT_EQ(cards(), 3);
    }
}

// Each editor opened here reloads the post when it closes, whatever it returns.
TEST_F(PostViewTest, TheEditorsReloadThePostWhenTheyClose) {
    // Each entry has the button, the route, the arguments and the value the editor returns. A new
    // reply and a changed reply share one page and differ in the argument: the post's id for a new
    // one, replyId for an existing one.
    const std::vector<std::tuple<std::string, std::string, ui::Args, ui::Value>> cases = {
        {"reply", "discuss_reply_page", {{"id", 7}}, ui::Value("replypop")},
        {"reply", "discuss_reply_page", {{"id", 7}}, ui::Value()},
        {"edit:reply72", "discuss_reply_page", {{"replyId", 72}}, ui::Value("replypop")},
        {"edit:post7", "discuss_create_page", {{"id", 7}}, ui::Value()},
    };
    open();
    for (const auto& [button, route, args, result] : cases) {
        SCOPED_TRACE(button);
        const int before = views();
        tester->tap(byKey(button));
        ASSERT_EQ(tester->navigator().lastPush()->route, route);
        EXPECT_EQ(tester->navigator().lastPush()->args, args);
        // Opening the editor loads nothing, so the one extra load counted below comes from its
        // closing.
        EXPECT_EQ(views(), before);
        tester->navigator().finish(result);
        settleFor(1);
        EXPECT_EQ(views(), before + 1);
    }
}

TEST_F(PostViewTest, AnsweringNoDeletesNothing) {
    open();
    askToDelete("delete:reply72");
    tester->tap(byText("否"));
    tester->settle();
    // The request list is checked as well as the cards, because cards alone would not show a
    // delete that was sent and refused.
    EXPECT_TRUE(requestsWith("DELETE").isEmpty());
    EXPECT_EQ(cards(), 3);
}

TEST_F(PostViewTest, DeletingAReplyReloadsThePost) {
    open();
    askToDelete("delete:reply72");
    Json post = viewedPost();
    // Takes out reply 72 before the question is answered, because the reload follows the delete at
    // once and must find the shorter post.
    post["replies"].erase(1);
    view = postReply(post);
    confirm(2);
    ASSERT_EQ(requestsWith("DELETE").size(), 1);
    EXPECT_EQ(requestsWith("DELETE").front().target, "/api/auth/replies/72");
    EXPECT_EQ(requestsWith("DELETE").front().header("Authorization"), "Bearer old-token");
    // One overlay text for two loads and a delete: the reload runs without an overlay, like the
    // first load.
    EXPECT_EQ(loadings(), std::vector<std::string>{"刪除中..."});
    EXPECT_EQ(views(), 2);
    EXPECT_EQ(cards(), 2);
    EXPECT_TRUE(overlayDown());
}

TEST_F(PostViewTest, DeletingThePostClosesThePageWithoutAResult) {
    open();
    askToDelete("delete:post7");
    confirm(1);
    ASSERT_EQ(requestsWith("DELETE").size(), 1);
    EXPECT_EQ(requestsWith("DELETE").front().target, "/api/auth/discussion/7");
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"discuss_index_page"});
    // One pop with an empty value, so the page below gets no result to act on.
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value()});
}

TEST_F(PostViewTest, AFailedDeleteShowsItsTextAndKeepsThePage) {
    // A refused status and a connection dropped with no reply give the same text. The 202 reply
    // gives the permission text although its body has code 200.
    const std::vector<std::pair<Response, std::string>> cases = {
        {Response::status(403, "Forbidden"), "网络或者服务器数据错误了"},
        {Response::dropBeforeReply(), "网络或者服务器数据错误了"},
        {jsonReply({{"code", 200}}, 202, "OK"), "当前用户没有权限"},
    };
    open();
    for (const auto& [reply, text] : cases) {
        SCOPED_TRACE(text);
        // Set before the question is answered. The page stays open after each failure, so all
        // three cases run on the same page.
        deleted = reply;
        askToDelete("delete:post7");
        confirm(1);
        EXPECT_EQ(errors().back(), text);
        EXPECT_TRUE(overlayDown());
        EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"discuss_index_page", "discuss_view_page"}));
    }
    // Only the load from open(): a failed delete does not fetch the post again.
    EXPECT_EQ(views(), 1);
}

}  // namespace
}  // namespace forum_test
