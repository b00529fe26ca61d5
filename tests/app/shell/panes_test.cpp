// The shell's panes once the start-up has run: switching panes, the messages pane's notice types
// and rows, and the home pane's tiles and carousel.

#include "pages/main/page.h"
#include "pages/wintabs/page.h"

#include "shell_fixture.h"

#include <gmock/gmock.h>

namespace shell_test {
namespace {

using ::testing::ElementsAre;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::byTextContaining;
using ui::test::inside;

// Signs in, then works the side bar, the notice types, the tiles and the banners as a user would,
// and checks what the shell shows, requests and opens. Each test starts from the state
// `openSignedIn` leaves: the home pane's content is there, six notices of type 1 are loaded and no
// request is counted. Choosing a notice type sends a request, `settleRequests` waits for it, and
// the list and the overlay texts are compared afterwards. The reload tests build on the same
// fixture and replace the service's answer through `newsReply` once the start is over.
class PanesTest : public ShellTest {
  protected:
    // The settings are copied and put back with one field changed, so those of the base fixture
    // stay. This comes before `openSignedIn`, so the shell starts with the blog address the banner
    // test expects.
    void SetUp() override {
        ShellTest::SetUp();
        platform::Settings s = platform::settings();
        s.organisationBlogUrl = "https://blog.example.org/blog/";
        platform::setSettings(s);
        openSignedIn();
    }
};

struct PaneCase {
    const char* label;
    const char* shows;  // a key or text only that pane has
    // True looks `shows` up as a key, false as a text.
    bool byKeyName;
};

TEST_F(PanesTest, EachPaneItemShowsItsPane) {
    const std::vector<PaneCase> cases = {{"消息", "noticeTypes", true},
                                         {"我的", "mineHeader", true},
                                         {"图文检索", "图文检索中心", false},
                                         {"发现", "发现", false},
                                         {"主页", "banners", true}};
    // Each pane must show its own mark and none of the other four, so a pane left in place after a
    // switch is noticed too.
    for (const PaneCase& c : cases) {
        SCOPED_TRACE(c.label);
        choosePane(c.label);
        EXPECT_TRUE(tester->exists(c.byKeyName ? byKey(c.shows) : byText(c.shows)));
        for (const PaneCase& other : cases) {
            // Comparing addresses works because both loops refer to elements of the same vector.
            if (&other == &c) continue;
            EXPECT_FALSE(tester->exists(other.byKeyName ? byKey(other.shows) : byText(other.shows)))
                << other.label;
        }
    }
    EXPECT_EQ(server.requestCount(), 0) << "the panes load nothing themselves";
}

TEST_F(PanesTest, MessagesPaneShowsTheStartNoticesAndOpensOne) {
    choosePane("消息");
    // Six notices come from the start-up, against twenty after a reload, so the count tells which
    // load is on show.
    EXPECT_EQ(tester->count(byTextContaining("公告1-")), 6);
    tester->tap(byText("公告1-3"));
    const auto push = tester->navigator().lastPush();
    ASSERT_TRUE(push.has_value());
    EXPECT_EQ(push->route, "newsdetail_page");
    // The test notices are numbered by type and place: the third of type 1 has the id 103.
    EXPECT_EQ(push->args, (ui::Args{{"id", 103}}));
}

TEST_F(PanesTest, MessagesTitleBarHasTheLightSystemBarColour) {
    choosePane("消息");
    // A bar is recognised by the key of its first child. The checks run in this order because an
    // empty list or an empty child has no node to look at.
    const ui::test::Finder noticesBar{"the title bar of the notice types", [](const ui::Node& node) {
                                          // The title is the bar's first child.
                                          return node.kind == ui::kinds::appBar && !node.children.empty() &&
                                                 !node.children[0].isEmpty() &&
                                                 node.children[0].node()->key == "noticeTypes";
                                      }};
    const auto& bar = std::any_cast<const ui::AppBarProps&>(tester->find(noticesBar).props);
    // `background` is optional, so a bar without a colour fails as well.
    EXPECT_EQ(bar.background, std::optional<ui::Color>(0xFFCFCBC6));
}

struct TypeCase {
    const char* label;
    int type;
};

TEST_F(PanesTest, EachNoticeTypeLoadsItsTwentyNoticesWithTheRenewedToken) {
    choosePane("消息");
    // Type 1 comes last because the pane starts with its notices; by then choosing it is a real
    // change.
    for (const TypeCase& c : {TypeCase{"活动公告", 2}, TypeCase{"课程公告", 3}, TypeCase{"学院公告", 1}}) {
        SCOPED_TRACE(c.label);
        // Clears the count so that `settleRequests(1)` waits for this round's request and not for
        // one of an earlier round.
        server.clearRequests();
        tester->choose(byKey("noticeTypes"), c.label);
        settleRequests(1);
        ASSERT_EQ(server.requestCount(), 1);
        EXPECT_EQ(server.requests()[0].target,
                  "/api/auth/news?news_type=" + QByteArray::number(c.type) + "&per_page=20");
        EXPECT_EQ(server.requests()[0].header("authorization"), "Bearer new-token");
        // For type 2 the prefix is "公告2-", so notices left over from another type are not counted.
        const std::string prefix = "公告" + std::to_string(c.type) + "-";
        EXPECT_EQ(tester->count(byTextContaining(prefix)), 20);
        // The index of the tabs starts at 0 and the types at 1: type 3 sits at index 2.
        EXPECT_EQ(tester->find(byKey("noticeTypes")).get<ui::ToggleTabsProps>().controller->index(),
                  c.type - 1)
            << "the chosen type stays selected when its notices arrive";
    }
    // The overlay keeps its texts over the whole test, hence one entry for each of the three
    // reloads.
    EXPECT_EQ(tester->overlay().texts(ui::test::FakeOverlay::Kind::loading),
              (std::vector<std::string>{"加载中...", "加载中...", "加载中..."}));
    EXPECT_TRUE(tester->overlay().texts(ui::test::FakeOverlay::Kind::error).empty());
}

// Every kind of outcome of a reload: the text the pane shows for it, what it then lists, and the
// loading overlay gone in every case.
struct ReloadCase {
    const char* name;
    Response reply;
    std::vector<std::string> errors;  // the error overlay's texts
    const char* rows;                 // the prefix of the notices listed afterwards
    // How many notices the pane lists afterwards; 0 means that the old list is gone as well.
    int count;
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReloadOutcome : public PanesTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadOutcome, ShowsItsTextAndHidesTheOverlay) {
    const ReloadCase& c = GetParam();
    choosePane("消息");
    // Set after the sign-in, so the start-up still gets its usual six notices and just the reload
    // meets this reply.
    newsReply = c.reply;
    tester->choose(byKey("noticeTypes"), "课程公告");
    settleRequests(1);

    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::error), c.errors);
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), std::vector<std::string>{"加载中..."});
    // No overlay, or one with an error text, is fine here; a loading overlay would mean that this
    // outcome forgot to hide it.
    EXPECT_TRUE(!tester->overlay().current() || tester->overlay().current()->kind != Overlay::Kind::loading)
        << "the loading overlay is hidden";
    // The first count takes in notices of every type, the second those with the expected prefix.
    // When both agree, nothing of another list is mixed in.
    EXPECT_EQ(tester->count(byTextContaining("公告")), c.count);
    if (c.count > 0) EXPECT_EQ(tester->count(byTextContaining(c.rows)), c.count);
}

const char* kFailed = "网路或数据服务器异常";

// A lost connection, a refused status or status text, and a body that is no object show the error
// text and empty the list. A notice that cannot be read, here with the number 7 as title, shows no
// text and leaves the six start notices. A body code of 401 changes nothing, and its one notice is
// listed.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReloadOutcome,
    ::testing::Values(
        ReloadCase{"Read", Response::json(QByteArray::fromStdString(notices(3, 4).dump())), {}, "公告3-", 4},
        ReloadCase{"NoReply", Response::dropBeforeReply(), {kFailed}, "", 0},
        ReloadCase{"RefusedStatus", Response::status(500, "Internal Server Error"), {kFailed}, "", 0},
        ReloadCase{"RefusedStatusText",
                   Response::json(QByteArray::fromStdString(notices(3, 4).dump()), 200, "Fine"),
                   {kFailed},
                   "",
                   0},
        ReloadCase{"NotAnObject", Response::json("[1,2,3]"), {kFailed}, "", 0},
        ReloadCase{"NotJson", Response::text("<html>gateway</html>"), {kFailed}, "", 0},
        // A notice of the wrong type ends the reload without a word: the pane keeps its list.
        ReloadCase{"Unreadable",
                   Response::json(R"({"data":{"news_list":{"data":[{"id":1,"title":7}]}}})"),
                   {},
                   "公告1-",
                   6},
        // The reload does not test the body's code.
        ReloadCase{"CodeNot200",
                   Response::json(R"({"code":401,"data":{"news_list":{"data":[
                       {"id":301,"title":"公告3-1"}]}}})"),
                   {},
                   "公告3-",
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanesTest, HomeTilesOpenTheirPages) {
    const std::vector<std::pair<const char*, const char*>> tiles = {
        {"功过格", "record_index_page"}, {"提交报告", "report_list_page"}, {"线上课程", "lesson_index_page"},
        {"年度事历", "plan_list_page"},  {"讨论版", "discuss_index_page"}, {"教材下载", "down_main_page"}};
    // The six routes differ, so a tile that opens nothing fails the route check instead of passing
    // on the push before it.
    for (const auto& [title, route] : tiles) {
        SCOPED_TRACE(title);
        tester->tap(byText(title));
        ASSERT_TRUE(tester->navigator().lastPush().has_value());
        EXPECT_EQ(tester->navigator().lastPush()->route, route);
        EXPECT_TRUE(tester->navigator().lastPush()->args.empty());
        tester->navigator().finish();
    }
}

TEST_F(PanesTest, EveryBannerOpensTheBlog) {
    EXPECT_EQ(tester->count(inside(byKey("banners"), byKind(ui::kinds::image))), 3);
    // The keys count from 1, so `i` = 0 taps "banner1".
    for (int i = 0; i < 3; ++i)
        tester->tap(inside(byKey("banners"), byKey("banner" + std::to_string(i + 1))));
    // Comparing the whole list checks the address and also that each tap opened it exactly once.
    EXPECT_EQ(launched, std::vector<std::string>(3, "https://blog.example.org/blog/"));
}

}  // namespace
}  // namespace shell_test
