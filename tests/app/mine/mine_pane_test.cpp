// The mine pane inside the Windows shell after its start-up: the header from the shell's user,
// the badge from the release flag, and the routes of tiles and rows (mine_sign_out_test.cpp has
// the sign-out).

#include "pages/wintabs/action.h"

#include "mine_fixture.h"
#include "placeholder_page.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace mine_test {
namespace {

using ::testing::ElementsAre;

// Throws where a test would use ASSERT, which cannot be used in a function that returns a value;
// GoogleTest reports the exception as a failure of the running test. The reference is valid only
// while that page stays on the navigator.
fw::PageInstance& shell(ui::test::Tester& tester) {
    auto* page = dynamic_cast<fw::PageInstance*>(tester.navigator().topPage());
    if (!page) throw std::logic_error("no shell on top");
    return *page;
}

// ---- header ----

struct HeaderCase {
    const char* name;
    // The service's whole answer to the profile request, so that a case can also be a failed
    // request.
    Response profile;
    std::vector<std::string> header;  // the header's texts: account, "修改密码", level
    friend void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }
};

class MineHeaderTest : public MineTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(MineHeaderTest, ShowsTheAccountAndTheLevelOrA) {
    // Has to be set before openMinePane(), which starts the shell and with it the loading of the
    // profile.
    profileReply = GetParam().profile;
    openMinePane();
    EXPECT_EQ(tester->textsIn(byKey("mineHeader")), GetParam().header);
    EXPECT_TRUE(tester->exists(byKey("userIcon")));
}

// The level is read from data.level.level: "中级班" in the first case. Without a level, or without
// any data, the header shows "a" while the account still comes from the reply. A failed request
// loses the account as well.
INSTANTIATE_TEST_SUITE_P(
    Profiles, MineHeaderTest,
    ::testing::Values(
        HeaderCase{"WithLevel",
                   Response::json(R"({"code":200,"user":{"id":17,"account":"s2023001",
                      "data":{"level":{"id":2,"level":"中级班"}}}})"),
                   {"s2023001", "修改密码", "中级班"}},
        HeaderCase{"ProfileWithoutLevel",
                   Response::json(R"({"code":200,"user":{"id":17,"account":"s2023002",
                      "data":{"dharma_name":"明心"}}})"),
                   {"s2023002", "修改密码", "a"}},
        HeaderCase{"NoProfileData",
                   Response::json(R"({"code":200,"user":{"id":17,"account":"s2023003"}})"),
                   {"s2023003", "修改密码", "a"}},
        // The placeholder user: an empty account, no profile.
        HeaderCase{"ProfileFails", Response::status(500, "Internal Server Error"), {"", "修改密码", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MineTest, WithoutAnAccountTheHeaderHasNoAccountButton) {
    // The reply has a name but no account, so the empty first text below also shows that the
    // header does not fall back to the name.
    profileReply = Response::json(R"({"code":200,"user":{"id":17,"name":"释明心"}})");
    openMinePane();
    EXPECT_FALSE(tester->exists(byKey("account")));
    EXPECT_EQ(tester->textsIn(byKey("mineHeader")), (std::vector<std::string>{"", "修改密码", "a"}));
}

// ---- badge ----

int badges(ui::test::Tester& tester) {
    // Counts the "1" inside the badge and not the badge itself, which is in the row even when
    // there is nothing to announce.
    return tester.count(inside(byKey("updateBadge"), byText("1")));
}

TEST_F(MineTest, TheBadgeFollowsTheShellsReleaseFlag) {
    openMinePane();
    // Guards the zero below: it must mean a badge without its number, not a finder that matches
    // nothing.
    ASSERT_TRUE(tester->exists(inside(byKey("row:检查更新"), byKey("updateBadge"))));
    EXPECT_EQ(badges(*tester), 0) << "the installed version is the published one";

    // The flag is sent to the shell's page, not to the pane, so the test covers the way from the
    // shell's state down to the row. Settling comes before counting, so that the change has been
    // shown.
    shell(*tester).dispatch(WinTabsActionCreator::haveRelease(true));
    tester->settle();
    EXPECT_EQ(badges(*tester), 1);

    shell(*tester).dispatch(WinTabsActionCreator::haveRelease(false));
    tester->settle();
    EXPECT_EQ(badges(*tester), 0);
}

TEST_F(MineTest, ANewVersionAtStartShowsTheBadge) {
    // Changed before the shell opens, because the version is compared during its start-up.
    versionBody["data"]["windName"] = "2.1.0";
    // The steps are taken one by one here instead of through openMinePane(), since the update page
    // opens above the shell and has to be closed before a pane can be chosen.
    store(storedRecord(kStart + 60'000).dump());
    openShell();
    ASSERT_THAT(tester->navigator().stack(), ElementsAre("windtab_page", "update_index_page"));
    tester->navigator().finish();
    tester->choose(byKind(ui::kinds::navigationView), "我的");
    // No flag is dispatched in this test: the shell's own start-up must have raised it.
    EXPECT_EQ(badges(*tester), 1);
}

// ---- what the taps open ----

struct TapCase {
    ui::test::Finder target;
    const char* route;
    // Compared as a whole, so a route listed with {} must be opened without any arguments.
    ui::Args args;
};

TEST_F(MineTest, TilesRowsAndHeaderOpenTheirRoutes) {
    // Only the taps are counted: a page that loads when it opens stands in as a placeholder.
    standIn("score_main_page", placeholder::connectedPage(
                                   "score_main_page", "ScoreIndexPage"));
    standIn("record_index_page", placeholder::connectedPage(
                                     "record_index_page", "RecordIndexPage"));
    standIn("lesson_index_page", placeholder::connectedPage(
                                     "lesson_index_page", "LessonIndexPage"));
    standIn("down_main_page", placeholder::connectedPage(
                                  "down_main_page", "SomedownloadPage"));
    standIn("report_list_page", placeholder::connectedPage(
                                    "report_list_page", "ReportListPage"));
    standIn("plan_list_page", placeholder::connectedPage(
                                  "plan_list_page", "PlanPage"));
    standIn("elective_index_page", placeholder::connectedPage(
                                       "elective_index_page", "ElectivePage"));
    standIn("discuss_index_page", placeholder::connectedPage(
                                      "discuss_index_page", "DiscussIndexPage"));
    standIn("user_info_page", placeholder::connectedPage(
                                  "user_info_page", "UserInfoPage"));
    openMinePane();
    const std::vector<TapCase> cases = {
        {byText("功过格"), "record_index_page", {}},
        {byText("提交报告"), "report_list_page", {}},
        {byText("线上课程"), "lesson_index_page", {}},
        {byText("年度行事历"), "plan_list_page", {}},
        {byText("讨论版"), "discuss_index_page", {}},
        {byText("教材下载"), "down_main_page", {}},
        {byText("成绩查询"), "score_main_page", {}},
        {byText("加课选课"), "elective_index_page", {}},
        {byText("检查更新"), "update_index_page", {}},
        {byText("隐私政策"), "newsdetail_page", {{"id", 62}}},
        {byText("联系我们"), "newsdetail_page", {{"id", 56}}},
        {byText("s2023001"), "user_info_page", {}},
        {byText("修改密码"), "user_modifypw_page", {}},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.target.description);
        // Comparing the count around each tap catches a tap that opens nothing, where lastPush()
        // would still describe the tap before it, and one that opens two pages.
        const std::size_t before = tester->navigator().pushes().size();
        tester->tap(c.target);
        tester->settle();
        ASSERT_EQ(tester->navigator().pushes().size(), before + 1);
        EXPECT_EQ(tester->navigator().lastPush()->route, c.route);
        EXPECT_EQ(tester->navigator().lastPush()->args, c.args);
        // Closes the opened page so that the next finder searches the mine pane again; every case
        // relies on the one before having been undone.
        tester->navigator().finish();
        tester->settle();
    }
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
    // Only the two notices opened asked for themselves.
    server.waitForRequests(2);
    std::vector<QByteArray> asked;
    for (const auto& request : server.requests()) asked.push_back(request.target);
    // The order follows the cases: "隐私政策" with id 62 is tapped before "联系我们" with id 56. A request
    // from another page would appear as an additional element and fail the comparison.
    EXPECT_EQ(asked, (std::vector<QByteArray>{"/api/auth/shownews/62", "/api/auth/shownews/56"}));
}

TEST_F(MineTest, TheFourRowsInOrder) {
    openMinePane();
    std::vector<std::string> rows;
    // The scroll area holds other texts too, so only the four known titles are kept, in the order
    // shown. A missing, repeated or misplaced one changes the list; a row with another title is
    // passed over.
    for (const std::string& text : tester->textsIn(byKey("mineScroll"))) {
        if (text == "检查更新" || text == "隐私政策" || text == "联系我们" || text == "退出")
            rows.push_back(text);
    }
    EXPECT_THAT(rows, ElementsAre("检查更新", "隐私政策", "联系我们", "退出"));
    // The tiles are counted by their icons, one for each of the eight.
    EXPECT_EQ(tester->count(inside(byKey("mineTiles"), byKind(ui::kinds::icon))), 8);
}

// ---- the route ----

TEST_F(MineTest, TheRouteOpensThePaneOnItsOwn) {
    // The same page builder is given to the navigator and to openRoute(), which opens mine_page as
    // the first page, with no shell around it.
    tester->navigator().setRoutes([this](const std::string& name, const ui::Args& args) {
        return std::unique_ptr<ui::Page>(routes->buildPage(name, args));
    });
    tester->openRoute(
        [this](const std::string& name, const ui::Args& args) {
            return std::unique_ptr<ui::Page>(routes->buildPage(name, args));
        },
        "mine_page");
    tester->settle();
    EXPECT_TRUE(tester->exists(byText("退出")));
    // Standing alone, the pane shows an empty level and not the "a" it shows inside the shell for
    // a user without one.
    EXPECT_EQ(tester->textsIn(byKey("mineHeader")), (std::vector<std::string>{"", "修改密码", ""}));
    EXPECT_EQ(server.requestCount(), 0) << "the pane loads nothing";
}

}  // namespace
}  // namespace mine_test
