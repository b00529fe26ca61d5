// The tab shell of the trial sign-in: its start-up from the stored record (refreshed once it has
// expired), the notices of its panes, the bottom bar and the back request.

#include "pages/tabs/page.h"

#include "../shell/shell_fixture.h"

#include <gmock/gmock.h>

namespace tabs_test {
namespace {

using namespace shell_test;
using ::testing::ElementsAre;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

class TabsTest : public ShellTest {
  protected:
    // Opens the tab shell and waits until its start-up has ended: at the sign-in page or once the
    // notices are shown.
    void openTabs() {
        openRoute("tabs_page");
        testing_support::waitUntil([this] {
            tester->settle();
            const auto stack = tester->navigator().stack();
            if (!stack.empty() && stack.front() == "login_page") return true;
            const auto state = tabsState();
            return state && state->newsList && !loadingShows();
        });
        tester->settle();
    }

    bool loadingShows() const {
        return tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading;
    }

    std::shared_ptr<TabsState> tabsState() const {
        auto* page = dynamic_cast<fw::PageInstance*>(tester->navigator().topPage());
        if (!page || page->typeName() != "TabsPage") return nullptr;
        return page->state<TabsState>();
    }

    std::vector<QByteArray> newsTokens() const {
        std::vector<QByteArray> tokens;
        for (const Request& r : requestsTo("/api/auth/news")) tokens.push_back(r.header("Authorization"));
        return tokens;
    }

    void chooseTab(const char* label) { tester->choose(byKey("tabBar"), label); }
};

// ---- start-up ----

TEST_F(TabsTest, WithoutAStoredRecordTheSignInPageReplacesTheShell) {
    openTabs();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(TabsTest, AValidRecordIsUsedAsStoredWithoutARefresh) {
    const std::string text = storedRecord(kStart + 1).dump();
    store(text);
    openTabs();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("tabs_page"));
    EXPECT_TRUE(requestsTo("/api/auth/refresh").isEmpty());
    EXPECT_THAT(newsTokens(), ElementsAre("Bearer old-token"));
    EXPECT_EQ(requestsTo("/api/auth/news").at(0).query().toString(), "news_type=1&per_page=6");
    EXPECT_EQ(prefs->getString("userInfo"), text);
    EXPECT_EQ(console.printed().find("登录过期了"), std::string::npos);
    // Neither the profile nor the published version is asked for.
    EXPECT_TRUE(requestsTo("/api/auth/user").isEmpty());
    EXPECT_TRUE(requestsTo("/api/auth/appupdate").isEmpty());
    ASSERT_NE(tabsState()->userInfo, nullptr);
    EXPECT_EQ(tabsState()->account, "s2023001");
}

// A record whose expiry is now or past (or missing) is refreshed; the renewed record is stored
// and its token carries every request that follows.
struct ExpiredCase {
    const char* name;
    std::optional<std::int64_t> expiry;
};

class TabsExpiredRecord : public TabsTest, public ::testing::WithParamInterface<ExpiredCase> {};

TEST_P(TabsExpiredRecord, IsRefreshedAndTheShellGoesOnWithTheNewToken) {
    store(storedRecord(GetParam().expiry).dump());
    openTabs();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("tabs_page"));
    const auto refreshes = requestsTo("/api/auth/refresh");
    ASSERT_EQ(refreshes.size(), 1);
    EXPECT_EQ(refreshes.at(0).header("Authorization"), "Bearer old-token");
    const std::string printed = console.printed();
    EXPECT_NE(printed.find("登录过期了"), std::string::npos);

    const Json stored = storedJson();
    EXPECT_EQ(stored["access_token"], "new-token");
    EXPECT_EQ(stored["expires_in"], refreshAnsweredAt + 604800000);
    EXPECT_EQ(stored["account"], "s2023001");
    EXPECT_EQ(GlobalStore::userInfo()->accessToken, "new-token");
    EXPECT_THAT(newsTokens(), ElementsAre("Bearer new-token"));
    EXPECT_EQ(tabsState()->userInfo->accessToken, "new-token");

    // A reload of the messages pane carries the renewed token too.
    chooseTab("消息");
    tester->choose(byKind(ui::kinds::toggleTabs), "活动公告");
    settleRequests(3);
    EXPECT_THAT(newsTokens(), ElementsAre("Bearer new-token", "Bearer new-token"));
}

INSTANTIATE_TEST_SUITE_P(Expiries, TabsExpiredRecord,
                         ::testing::Values(ExpiredCase{"EqualToNow", kStart}, ExpiredCase{"Past", kStart - 1},
                                           ExpiredCase{"Missing", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// An expired record that the service does not renew ends on the sign-in page, the record as stored.
struct RefusedCase {
    const char* name;
    Response reply;
};

class TabsRefreshRefused : public TabsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TabsRefreshRefused, EndsOnTheSignInPage) {
    refreshReply = GetParam().reply;
    const std::string text = storedRecord(kStart).dump();
    store(text);
    openTabs();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    EXPECT_EQ(prefs->getString("userInfo"), text);
    EXPECT_TRUE(requestsTo("/api/auth/news").isEmpty());
    EXPECT_FALSE(tester->overlay().current().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TabsRefreshRefused,
    ::testing::Values(RefusedCase{"CodeNot200", Response::json(R"({"code":401,"message":"Unauthenticated."})")},
                      RefusedCase{"ErrorStatus", Response::status(500, "Internal Server Error")},
                      RefusedCase{"NoToken", Response::json(R"({"code":200})")},
                      RefusedCase{"TokenOfTheWrongType", Response::json(R"({"code":200,"access_token":7})")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabsTest, AnUnreadableRecordLeavesTheShellWithoutNoticesOrUser) {
    store("{\"access_token\":\"old-token\"");
    openRoute("tabs_page");
    tester->settle();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("tabs_page"));
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(tabsState()->newsList, nullptr);
    EXPECT_EQ(console.all().find("old-token"), std::string::npos);
}

// ---- notices ----

TEST_F(TabsTest, TheFirstSixNoticesFillTheHomeAndMessagesPanes) {
    signIn();
    openTabs();
    const auto state = tabsState();
    ASSERT_EQ(state->mainList->size(), 6u);
    ASSERT_EQ(state->newsList->size(), 6u);
    EXPECT_EQ(state->newsList->at(0)->title, "公告1-1");
    EXPECT_EQ(state->mainList->at(5)->id, 106);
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
    openRoute("tabs_page");
    settleRequests(1);
    const auto state = tabsState();
    EXPECT_FALSE(tester->overlay().current().has_value()) << "no overlay is left up";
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
    const auto reload = requestsTo("/api/auth/news").at(1);
    EXPECT_EQ(reload.query().toString(), "news_type=3&per_page=20");
    EXPECT_EQ(reload.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(tabsState()->newsList->size(), 20u);
    EXPECT_EQ(tabsState()->mainList->size(), 6u) << "the home pane keeps its notices";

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
    EXPECT_EQ(tabsState()->currentIndex, 2);
    EXPECT_EQ(tabsState()->pageController->page(), 2);
    EXPECT_EQ(tester->textsIn(byKey("mineHeader")), (std::vector<std::string>{"s2023001", "修改密码", "中级班"}));
    EXPECT_EQ(tester->count(inside(byKey("updateBadge"), byText("1"))), 0) << "never the new-release badge";

    // The shell changes (a new app-wide user); the page shown stays the one jumped to.
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(tabsState()->userInfo));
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
    clock.advance(std::chrono::milliseconds(2600));
    EXPECT_TRUE(navigator.topPage()->handleBack()) << "too late: refused again";
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::info).size(), 2u);
    clock.advance(std::chrono::milliseconds(2400));
    EXPECT_FALSE(navigator.topPage()->handleBack()) << "within the window: the request goes through";
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::info).size(), 2u);
    EXPECT_EQ(tester->toasts().cancelCount(), 1) << "the toasts are dismissed";
}

}  // namespace
}  // namespace tabs_test
