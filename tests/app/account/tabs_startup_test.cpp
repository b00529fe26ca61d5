// The tab shell's start-up from the stored record: the sign-in page without one, the record used
// as stored while it is valid, refreshed once it has expired, and kept as stored when the refresh
// fails.

#include "tabs_fixture.h"

namespace tabs_test {
namespace {

using ::testing::ElementsAre;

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

// An expired record that the service does not renew stays as stored: the shell goes on with it,
// and its notices are asked with the stored token.
struct RefusedCase {
    const char* name;
    Response reply;
};

class TabsRefreshRefused : public TabsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(TabsRefreshRefused, GoesOnWithTheStoredRecord) {
    refreshReply = GetParam().reply;
    const std::string text = storedRecord(kStart).dump();
    store(text);
    openTabs();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("tabs_page"));
    EXPECT_EQ(requestsTo("/api/auth/refresh").size(), 1);
    EXPECT_EQ(prefs->getString("userInfo"), text);
    EXPECT_EQ(GlobalStore::userInfo()->accessToken, "old-token");
    ASSERT_NE(tabsState()->userInfo, nullptr);
    EXPECT_EQ(tabsState()->userInfo->accessToken, "old-token");
    EXPECT_EQ(tabsState()->account, "s2023001");
    EXPECT_THAT(newsTokens(), ElementsAre("Bearer old-token"));
    EXPECT_FALSE(tester->overlay().current().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TabsRefreshRefused,
    ::testing::Values(RefusedCase{"CodeNot200",
                                  Response::json(R"({"code":401,"message":"Unauthenticated."})")},
                      RefusedCase{"ErrorStatus", Response::status(500, "Internal Server Error")},
                      RefusedCase{"Unreachable", Response::dropBeforeReply()},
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

}  // namespace
}  // namespace tabs_test
