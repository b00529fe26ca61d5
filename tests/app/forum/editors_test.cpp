// The two editors: the post editor's form, its checks and saves; the reply editor's document,
// the content text it sends, and the results both close with.

#include "forum_fixture.h"
#include "pages/discuss/create/state.h"
#include "pages/discuss/reply/page.h"
#include "placeholder_page.h"

namespace forum_test {
namespace {

using platform::richtext::Document;

// Builds the service's answer to a save. The HTTP status is 200 whatever `code` is, so saved(403)
// is a refusal told by the body alone, and std::nullopt leaves the "code" key out altogether
// instead of sending null.
Response saved(std::optional<int> code) {
    Json body = {{"message", "…"}, {"data", nullptr}};
    if (code) body["code"] = *code;
    return jsonReply(body);
}

// The editors sit above the post view, so that they can close.
class EditorTest : public ForumTest {
  protected:
    void SetUp() override {
        ForumTest::SetUp();
        standIn("discuss_view_page", placeholder::connectedPage(
                                         "discuss_view_page", "DiscussViewPage"));
        // The handlers read `fetched` and `answer` when a request arrives, not here, so a test can
        // set a new reply between two sends without adding the route again. Posts and replies
        // share `fetched`, as a test opens one kind of editor.
        server.route("GET", "/api/auth/discussion/{id}", [this](const Request&) { return fetched; });
        server.route("GET", "/api/auth/replies/{id}", [this](const Request&) { return fetched; });
        // Every POST is answered whatever its path, so a wrong address would still look like a
        // save. Tests that care about the path have to check `target` themselves.
        server.route("POST", "*", [this](const Request&) { return answer; });
    }

    // `requests` is how many requests the editor makes while it opens: 1 when it reads a stored
    // post or reply, 0 when it starts blank. With too high a number the test would wait for a
    // request that is not coming.
    void push(const std::string& route, ui::Args args, int requests) {
        signIn();
        openRoute("discuss_view_page", {{"id", 7}});
        // The task is not awaited, because it yields its value only once the editor closes, which
        // happens later in the test if at all. Tests read the result from navigator().pops()
        // instead.
        [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed(route, std::move(args));
        if (requests > 0) {
            settleFor(requests);
        } else {
            tester->settle();
        }
    }
    // Taps the send button and waits until a further request has reached the server and the
    // loading overlay is gone. Use it only where a request is expected: when the editor refuses
    // the input itself the count never rises, so those tests tap the button directly.
    void send() {
        const int before = server.requestCount();
        tester->tap(byKey("send"));
        tester->settle();
        testing_support::waitUntil([&] {
            tester->settle();
            return server.requestCount() > before && overlayDown();
        });
        tester->settle();
    }
    // Parses the latest POST, so there must have been one. Comparing parsed values ignores the
    // spacing of the text sent.
    Json sentBody() { return Json::parse(requestsWith("POST").back().body.toStdString()); }
    // True only when the stack is exactly the post view, so an editor that is still open fails it,
    // and so does one that popped a page too many.
    bool closed() { return tester->navigator().stack() == std::vector<std::string>{"discuss_view_page"}; }

    Response fetched;
    // Saves succeed unless a test says otherwise.
    Response answer = saved(200);
};

// ---- post editor ----

class PostEditorTest : public EditorTest {
  protected:
    std::shared_ptr<DiscussCreateState> form() { return topState<DiscussCreateState>(); }
    // Gives the board number only when the dropdown shows the same value as the state holds, and
    // "?" when they differ. With 5 in the state and 1 still in the dropdown the result is "?", so
    // one comparison with "5" checks both.
    std::string board() {
        return tester->find(byKey("board")).propsIf<ui::DropdownProps>()->value == ui::Value(form()->type)
                   ? std::to_string(form()->type)
                   : "?";
    }
    void fill(const std::string& title, const std::string& content) {
        tester->enterText(byKey("title"), title);
        tester->enterText(byKey("content"), content);
    }
};

TEST_F(PostEditorTest, ANewPostIsSentAsTypedAndClosesWithoutAResult) {
    push("discuss_create_page", {}, 0);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_TRUE(tester->exists(byText("发帖")));
    EXPECT_EQ(form()->type, 1);
    EXPECT_EQ(board(), "1");
    EXPECT_EQ(form()->titleController->text(), "");

    // The board is picked before the typing, so that the rebuilds typing causes come after the
    // choice and could undo it.
    tester->choose(byKey("board"), "心得分享");
    fill("  标题 ", "第一行\n<b>不是标记</b>");
    EXPECT_EQ(board(), "5") << "the chosen board stays through the rebuilds of typing";
    send();
    ASSERT_EQ(requestsWith("POST").size(), 1);
    EXPECT_EQ(requestsWith("POST").front().target, "/api/auth/discussion");
    EXPECT_EQ(requestsWith("POST").front().header("Authorization"), "Bearer old-token");
    // The raw text is compared, not the parsed value: the spaces around the title and the typed
    // tags must go out untrimmed and unescaped.
    EXPECT_EQ(requestsWith("POST").front().body.toStdString(),
              Json({{"content", "第一行\n<b>不是标记</b>"}, {"title", "  标题 "}, {"type", 5}}).dump());
    EXPECT_EQ(loadings(), std::vector<std::string>{"回复中..."});
    EXPECT_EQ(infos(), std::vector<std::string>{"發帖成功了"});
    EXPECT_TRUE(closed());
    // One pop with an empty value, where the reply editor hands back "replypop".
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value()});
}

TEST_F(PostEditorTest, AStoredPostFillsTheFormAndIsChangedInPlace) {
    // Type 4 differs from the blank form's 1, so the checks below can tell a board that was read
    // from one left at its default.
    fetched = jsonReply({{"code", 200},
                         {"data", {{"post", {{"id", 7}, {"type", 4}, {"title", "旧标题"}, {"content", "旧内容"}}}}}});
    push("discuss_create_page", {{"id", 7}}, 1);
    EXPECT_EQ(server.lastRequest().target, "/api/auth/discussion/7");
    EXPECT_EQ(loadings(), std::vector<std::string>{"數據讀取中..."});
    EXPECT_EQ(form()->type, 4);
    EXPECT_EQ(board(), "4");
    EXPECT_EQ(form()->titleController->text(), "旧标题");
    EXPECT_EQ(form()->contentController->text(), "旧内容");
    EXPECT_TRUE(tester->exists(byText("发帖")));

    // Only the content is retyped. The title and the board in the body sent must therefore come
    // from the stored post.
    tester->enterText(byKey("content"), "新内容");
    send();
    EXPECT_EQ(requestsWith("POST").back().target, "/api/auth/discussion/7");
    // The post's id travels in the path alone; the body has the same three keys as for a new post.
    EXPECT_EQ(sentBody(), (Json{{"content", "新内容"}, {"title", "旧标题"}, {"type", 4}}));
    EXPECT_EQ(infos(), std::vector<std::string>{"修改帖子成功了"});
    EXPECT_TRUE(closed());
}

TEST_F(PostEditorTest, TitleAndContentMustBeThere) {
    // The first case leaves both fields empty and expects the title's message, which fixes the
    // order of the checks: title first, then content.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"", "", "標題不能為空！"},
        {"", "内容", "標題不能為空！"},
        {"标题", "", "內容不能為空！"},
    };
    push("discuss_create_page", {}, 0);
    for (const auto& [title, content, text] : cases) {
        SCOPED_TRACE(text);
        fill(title, content);
        tester->tap(byKey("send"));
        tester->settle();
        EXPECT_EQ(errors().back(), text);
        EXPECT_TRUE(tester->overlay().events().back().look.darkMask) << "over a dark mask";
    }
    // Opening a blank form sends nothing, so the total of 0 covers all three taps.
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_FALSE(closed());
}

// A request that fails, or a body whose "code" is not 200, keeps the form for another try; a body
// without "code" counts as saved.
TEST_F(PostEditorTest, ASaveThatFailsKeepsTheForm) {
    // The first two fail as requests. The others arrive with status 200 and fail on the body: a
    // JSON string has no "code" to read, and "200" as text does not count as the number 200.
    const std::vector<std::pair<const char*, Response>> cases = {
        {"server error", Response::status(500, "Internal Server Error")},
        {"dropped", Response::dropBeforeReply()},
        {"not an object", Response::json("\"ok\"")},
        {"code 403", saved(403)},
        {"code as text", jsonReply({{"code", "200"}})},
    };
    push("discuss_create_page", {}, 0);
    fill("标题", "内容");
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        // The form is filled once, before the loop, so each send relies on the failure before it
        // having kept the text.
        answer = reply;
        send();
        EXPECT_EQ(errors().back(), "請註冊正式賬戶...");
        EXPECT_FALSE(closed());
        EXPECT_EQ(form()->titleController->text(), "标题");
        EXPECT_EQ(form()->contentController->text(), "内容");
    }
    EXPECT_TRUE(infos().empty());
    answer = saved(std::nullopt);
    send();
    EXPECT_EQ(infos(), std::vector<std::string>{"發帖成功了"});
    EXPECT_TRUE(closed());
}

TEST_F(PostEditorTest, AStoredPostThatCannotBeReadLeavesTheFormEmpty) {
    // The second case has "code" 200 in its body but HTTP status 201, and is still refused: the
    // status is checked on its own. The last two have the right status and code but lack the post,
    // or give its type as text.
    const std::vector<std::pair<Response, std::string>> cases = {
        {Response::status(500, "Internal Server Error"), "网络或者服务器数据错误了"},
        {jsonReply({{"code", 200}}, 201, "OK"), "当前用户没有权限"},
        {jsonReply({{"code", 200}, {"data", Json::object()}}), "数据解析异常"},
        {jsonReply({{"code", 200}, {"data", {{"post", {{"type", "4"}}}}}}), "数据解析异常"},
    };
    for (const auto& [reply, text] : cases) {
        SCOPED_TRACE(text);
        fetched = reply;
        push("discuss_create_page", {{"id", 7}}, 1);
        EXPECT_EQ(errors().back(), text);
        EXPECT_TRUE(overlayDown());
        EXPECT_EQ(form()->titleController->text(), "");
        // The board stays at the blank form's default, even for the reply that carried "4" as
        // text.
        EXPECT_EQ(form()->type, 1);
    }
}

// ---- reply editor ----

class ReplyEditorTest : public EditorTest {
  protected:
    std::shared_ptr<ReplyState> editor() { return topState<ReplyState>(); }
    // Replaces the whole document through the controller, with no typing simulated, so formats and
    // links can be set exactly.
    void write(Document document) { editor()->controller->setDocument(std::move(document)); }
};

TEST_F(ReplyEditorTest, ANewReplyIsSentAsContentTextAndClosesWithReplypop) {
    push("discuss_reply_page", {{"id", 5}}, 0);
    EXPECT_EQ(server.requestCount(), 0);
    ASSERT_TRUE(tester->exists(byKind(ui::kinds::richTextEditor)));
    EXPECT_EQ(tester->find(byKind(ui::kinds::richTextEditor)).propsIf<ui::RichTextEditorProps>()->locale, "fr");
    EXPECT_EQ(editor()->controller->document(), Document::fromText("回复.\n"));
    // An empty selection at offset 0 puts the cursor before the prefilled text.
    EXPECT_EQ(editor()->controller->selection(), (std::pair{0, 0}));

    Document document;
    document.append("看");
    document.append("粗体", {{"bold", true}});
    document.append("和");
    document.append("链接", {{"link", "https://example.org/x"}});
    document.endLine();
    write(document);
    send();
    ASSERT_EQ(requestsWith("POST").size(), 1);
    EXPECT_EQ(requestsWith("POST").front().target, "/api/auth/replies");
    EXPECT_EQ(requestsWith("POST").front().header("Content-Type"), "application/json");
    // Bold is written as a tag and the link as [text](address), with the line end kept. The
    // route's "id" argument is the post being answered, so it goes out as "post".
    EXPECT_EQ(sentBody(), (Json{{"content", "看<b>粗体</b>和[链接](https://example.org/x)\n"}, {"post", 5}}));
    EXPECT_EQ(loadings(), std::vector<std::string>{"回复中..."});
    EXPECT_EQ(infos(), std::vector<std::string>{"回复成功了"});
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value("replypop")});
    EXPECT_TRUE(closed());
}

TEST_F(ReplyEditorTest, AStoredReplyIsRewrittenInPlace) {
    fetched = jsonReply({{"code", 200}, {"data", {{"reply", {{"id", 9}, {"content", "<b>旧</b>"}}}}}});
    push("discuss_reply_page", {{"replyId", 9}}, 1);
    EXPECT_EQ(server.lastRequest().target, "/api/auth/replies/9");
    EXPECT_EQ(loadings(), std::vector<std::string>{"數據讀取中..."});
    EXPECT_EQ(editor()->controller->document(), Document::fromText("<b>旧</b>.\n"))
        << "the stored markup shows as typed characters";
    send();
    EXPECT_EQ(requestsWith("POST").back().target, "/api/auth/replies/9");
    // A stored reply goes out with its own "id" and no "post", and here the id is in the path as
    // well.
    EXPECT_EQ(sentBody(), (Json{{"content", "&lt;b&gt;旧&lt;/b&gt;.\n"}, {"id", 9}}))
        << "and is sent as the characters it showed";
    EXPECT_EQ(infos(), std::vector<std::string>{"修改成功了"});
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value("replypop")});
}

// The stored content as the service returns it, its typed '<', '>' and '&' as typed, then the "."
// line: also after a content that ends a line, as every content the editors write does.
TEST_F(ReplyEditorTest, AStoredReplyOpensFollowedByTheDotLine) {
    // What is shown is the stored text with its escapes for '<', '>' and '&' undone, followed by
    // ".\n". So "谢谢\n" gets a line of its own for the dot, while "<p>网页上写的</p>" has it on the same
    // line. Other entities such as "&nbsp;" stay as they are, and an empty content gives the dot
    // line alone.
    for (const auto& [stored, shown] :
         std::vector<std::pair<std::string, std::string>>{{"谢谢\n", "谢谢\n.\n"},
                                                          {"a\n\n", "a\n\n.\n"},
                                                          {"<p>网页上写的</p>", "<p>网页上写的</p>.\n"},
                                                          {"1&lt;2 &amp; 3&gt;2\n", "1<2 & 3>2\n.\n"},
                                                          {"1<2 &nbsp;", "1<2 &nbsp;.\n"},
                                                          {"", ".\n"}}) {
        SCOPED_TRACE(stored);
        fetched = jsonReply({{"code", 200}, {"data", {{"reply", {{"id", 9}, {"content", stored}}}}}});
        push("discuss_reply_page", {{"replyId", 9}}, 1);
        EXPECT_EQ(editor()->controller->document(), Document::fromText(shown));
        EXPECT_EQ(editor()->controller->selection(), (std::pair{0, 0}));
    }
}

TEST_F(ReplyEditorTest, ASendThatFailsKeepsThePageOpen) {
    const std::vector<std::pair<const char*, Response>> cases = {
        {"refused", Response::notFound()},
        {"server error", Response::status(500, "Internal Server Error")},
        {"code 422", saved(422)},
    };
    push("discuss_reply_page", {{"id", 5}}, 0);
    // Written once for all cases, so every failed send must leave the document as it was for the
    // next one.
    write(Document::fromText("我的回复\n"));
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        answer = reply;
        send();
        EXPECT_EQ(errors().back(), "請註冊正式賬戶...");
        EXPECT_FALSE(closed());
        EXPECT_EQ(editor()->controller->document(), Document::fromText("我的回复\n"));
    }
    EXPECT_TRUE(infos().empty());
    answer = saved(std::nullopt);
    send();
    EXPECT_EQ(infos(), std::vector<std::string>{"回复成功了"});
}

// A document whose content text cannot be written (an address that is no web address, a format
// without written form) sends nothing and says so, as the report editor does.
TEST_F(ReplyEditorTest, ADocumentThatCannotBeWrittenOutSendsNothingAndSaysSo) {
    push("discuss_reply_page", {{"id", 5}}, 0);
    for (const auto& [what, attributes] : std::vector<std::pair<const char*, platform::richtext::Attributes>>{
             {"link", {{"link", "www.x.org"}}}, {"size", {{"size", "large"}}}}) {
        SCOPED_TRACE(what);
        Document document;
        document.append("大字", attributes);
        document.endLine();
        write(document);
        // Both cases expect the same text, so the last error alone could be the one left by the
        // first case. Counting the errors before the tap proves that this tap raised its own.
        const std::size_t shown = errors().size();
        tester->tap(byKey("send"));
        tester->settle();
        EXPECT_EQ(server.requestCount(), 0);
        ASSERT_EQ(errors().size(), shown + 1);
        EXPECT_EQ(errors().back(), "内容中有无法保存的格式或地址，请修改后再提交");
        // No loading message was ever shown, so the document is refused before the send begins.
        EXPECT_TRUE(loadings().empty());
        EXPECT_FALSE(closed());
        EXPECT_EQ(editor()->controller->document(), document);
    }
}

// Without the stored reply the editor stays hidden and "送出" sends nothing.
TEST_F(ReplyEditorTest, AStoredReplyThatCannotBeReadHidesTheEditor) {
    // As for the post editor, status 201 is refused despite "code" 200. The last two cases carry a
    // reply whose content is absent or is a number.
    const std::vector<std::pair<Response, std::string>> cases = {
        {Response::status(500, "Internal Server Error"), "网络或者服务器数据错误了"},
        {jsonReply({{"code", 200}}, 201, "OK"), "当前用户没有权限"},
        {jsonReply({{"code", 200}, {"data", {{"reply", {{"id", 9}}}}}}), "数据解析异常"},
        {jsonReply({{"code", 200}, {"data", {{"reply", {{"content", 3}}}}}}), "数据解析异常"},
    };
    for (const auto& [reply, text] : cases) {
        SCOPED_TRACE(text);
        fetched = reply;
        push("discuss_reply_page", {{"replyId", 9}}, 1);
        EXPECT_EQ(errors().back(), text);
        EXPECT_TRUE(overlayDown());
        EXPECT_FALSE(tester->exists(byKind(ui::kinds::richTextEditor)));
        // Taken after the page has opened, because reading the stored reply is itself a request
        // and the count grows with each case. Only a request caused by the tap would change it.
        const int before = server.requestCount();
        tester->tap(byKey("send"));
        tester->settle();
        EXPECT_EQ(server.requestCount(), before);
    }
}

}  // namespace
}  // namespace forum_test
