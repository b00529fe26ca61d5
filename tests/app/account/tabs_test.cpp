// The tab shell of the trial sign-in: the notices of its panes, the bottom bar and the back
// request (tabs_startup_test.cpp has its start-up).

#include "tabs_fixture.h"

namespace tabs_test {
namespace {

using ::testing::ElementsAre;

// ---- notices ----

TEST_F(TabsTest, TheFirstSixNoticesFillTheHomeAndMessagesPanes) {
    signIn();
    openTabs();
    const auto state = tabsState();
    ASSERT_EQ(state->mainList->size(), 6u);
    ASSERT_EQ(state->newsList->size(), 6u);
    EXPECT_EQ(state->newsList->at(0)->title, "公告1-1");
    EXPECT_EQ(state->mainList->at(5)->id, 106);
    // Pointers are compared here, not contents: two lists with equal notices pass, one list shared
    // by both panes fails. A reload of the messages pane relies on this split.
    EXPECT_NE(state->mainList, state->newsList) << "each pane has its own list";
    chooseTab("消息");
    EXPECT_TRUE(tester->exists(byText("公告1-6")));
}

struct NoticeFailureCase {
    const char* name;
    Response reply;
    bool errorRow;  // false: the start-up ends without lists
};

class TabsNoticesFail : public TabsTest, public ::testing::WithParamInterface<NoticeFailureCase> {};

TEST_P(TabsNoticesFail, ShowOneErrorRowOrNothing) {
    newsReply = GetParam().reply;
    signIn();
    // openTabs() waits for a newsList, which the WrongType case does not get, so the route is
    // opened directly here.
    openRoute("tabs_page");
    settleRequests(1);
    const auto state = tabsState();
    EXPECT_FALSE(tester->overlay().current().has_value()) << "no overlay is left up";
    // Without an error row newsList stays null while mainList is an empty list, so this branch has
    // to return before the loop below dereferences both.
    if (!GetParam().errorRow) {
        EXPECT_EQ(state->newsList, nullptr);
        EXPECT_TRUE(state->mainList->empty());
        return;
    }
    for (const auto& list : {*state->mainList, *state->newsList}) {
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->type, 1);
        EXPECT_EQ(list[0]->title, "网路或数据服务器异常");
        EXPECT_EQ(list[0]->id, 0);
        EXPECT_EQ(list[0]->content, "");
    }
}

// A failed status and an unreadable body end in the error row. The third reply is readable JSON
// with code 200, but its notice has the text "1" as id where a number is expected, and that ends
// the start-up without lists.
INSTANTIATE_TEST_SUITE_P(
    Replies, TabsNoticesFail,
    ::testing::Values(NoticeFailureCase{"ErrorStatus", Response::status(500, "Internal Server Error"), true},
                      NoticeFailureCase{"NotJson", Response::text("<html>"), true},
                      NoticeFailureCase{"WrongType",
                                        Response::json(R"({"code":200,"data":{"news_list":{"data":[{"id":"1"}]}}})"),
                                        false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabsTest, ANoticeTypeReloadsUpToTwentyNoticesOrEmptiesTheListOnFailure) {
    signIn();
    openTabs();
    chooseTab("消息");
    tester->choose(byKind(ui::kinds::toggleTabs), "课程公告");
    settleRequests(2);
    // Index 0 is the start-up's request for six notices of type 1; index 1 is the reload, with
    // type 3 and a limit of twenty.
    const auto reload = requestsTo("/api/auth/news").at(1);
    EXPECT_EQ(reload.query().toString(), "news_type=3&per_page=20");
    EXPECT_EQ(reload.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(tabsState()->newsList->size(), 20u);
    EXPECT_EQ(tabsState()->mainList->size(), 6u) << "the home pane keeps its notices";

    // The list holds twenty notices at this point, so finding it empty afterwards shows that a
    // failed reload drops the old ones. Unlike at start-up, no error row takes their place; the
    // text goes to an error overlay.
    newsFails = true;
    tester->choose(byKind(ui::kinds::toggleTabs), "活动公告");
    settleRequests(3);
    EXPECT_TRUE(tabsState()->newsList->empty());
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), ElementsAre("网路或数据服务器异常"));
}

// ---- the bar, the panes, the back request ----

TEST_F(TabsTest, TheBarJumpsToItsPaneEvenWhenItIsShownAlready) {
    signIn();
    openTabs();
    const auto& bar = tester->find(byKey("tabBar")).get<ui::BottomTabBarProps>();
    std::vector<std::string> labels;
    for (const auto& item : bar.items) labels.push_back(item.label);
    EXPECT_THAT(labels, ElementsAre("首页", "消息", "我", "图文检索", "发现"));

    chooseTab("我");
    // The index in the state and the controller's page are checked separately, since one could
    // move without the other. The third label gives 2.
    EXPECT_EQ(tabsState()->currentIndex, 2);
    EXPECT_EQ(tabsState()->pageController->page(), 2);
    EXPECT_EQ(tester->textsIn(byKey("mineHeader")), (std::vector<std::string>{"s2023001", "修改密码", "中级班"}));
    EXPECT_EQ(tester->count(inside(byKey("updateBadge"), byText("1"))), 0) << "never the new-release badge";

    // The shell changes (a new app-wide user); the page shown stays the one jumped to.
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(tabsState()->userInfo));
    // The dispatch has to reach the screen first, or the checks below would look at the page as it
    // was before the change.
    tester->settle();
    EXPECT_EQ(tabsState()->pageController->page(), 2);
    EXPECT_TRUE(tester->exists(byKey("mineHeader")));

    chooseTab("我");
    EXPECT_EQ(tabsState()->currentIndex, 2);
    chooseTab("首页");
    EXPECT_EQ(tabsState()->pageController->page(), 0);
    EXPECT_FALSE(tester->exists(byKey("mineHeader")));
}

TEST_F(TabsTest, ABackRequestLeavesTheShellOnlyWhenItFollowsAnotherWithinTwoAndAHalfSeconds) {
    signIn();
    openTabs();
    auto& navigator = tester->navigator();
    tester->back();
    EXPECT_THAT(navigator.stack(), ElementsAre("tabs_page"));
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::info), ElementsAre("再次点击退出应用"));
    // 2600 ms is past the window of 2500, so the next request counts as a first one: it is refused
    // and starts a new window.
    clock.advance(std::chrono::milliseconds(2600));
    tester->back();
    EXPECT_EQ(tester->applicationLeft(), 0) << "too late: refused again";
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::info).size(), 2u);
    // This is 2400 ms after the second request but 5000 ms after the first: the window runs from
    // the latest refused request.
    clock.advance(std::chrono::milliseconds(2400));
    tester->back();
    EXPECT_EQ(tester->applicationLeft(), 1) << "within the window: the application is left";
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::info).size(), 2u);
    EXPECT_EQ(tester->toasts().cancelCount(), 1) << "the toasts are dismissed";
}

}  // namespace
}  // namespace tabs_test
