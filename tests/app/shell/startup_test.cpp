// The shell's start-up: the stored record decides between the sign-in page and a token refresh,
// after which the notices, the profile and the published version are loaded.

#include "pages/wintabs/page.h"

#include "shell_fixture.h"

#include <gmock/gmock.h>

namespace shell_test {
namespace {

using ::testing::ElementsAre;

std::shared_ptr<WinTabsState> shellState(ui::test::Tester& tester) {
    auto* page = dynamic_cast<fw::PageInstance*>(tester.navigator().topPage());
    if (page && page->typeName() != "WinTabsPage") page = nullptr;
    return page ? page->state<WinTabsState>() : nullptr;
}

TEST_F(ShellTest, WithoutAStoredRecordTheSignInPageReplacesTheShell) {
    openShell();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(GlobalStore::userInfo(), UserInfo::getInstance()) << "nothing is published";
}

// A record that cannot be read counts as no record: it is removed and the user signs in.
struct UnreadableCase {
    const char* name;
    std::string text;
};

// A record with a key after a value nested far too deep.
std::string deeplyNestedRecord() {
    return "{\"x\":" + std::string(60'000, '[') + std::string(60'000, ']') +
           ",\"access_token\":\"old-token\"}";
}

class UnreadableRecord : public ShellTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableRecord, IsRemovedAndTheSignInPageOpens) {
    store(GetParam().text);
    openShell();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    EXPECT_FALSE(prefs->getString("userInfo").has_value());
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(GlobalStore::userInfo(), UserInfo::getInstance());
    EXPECT_EQ(console.all().find("old-token"), std::string::npos) << "the record is never printed";
}

INSTANTIATE_TEST_SUITE_P(
    Records, UnreadableRecord,
    ::testing::Values(UnreadableCase{"NotJson", "{\"access_token\":\"old-token\""},
                      UnreadableCase{"NotAnObject", "[1,2,3]"},
                      UnreadableCase{"WrongTypes", R"({"access_token":"old-token","expires_in":"soon"})"},
                      UnreadableCase{"NestedTooDeep", deeplyNestedRecord()}),
    [](const auto& info) { return std::string(info.param.name); });

// Expired records go to the sign-in page without a refresh, but stay published.
struct ExpiredCase {
    const char* name;
    std::optional<std::int64_t> expiry;
};

class ExpiredRecord : public ShellTest, public ::testing::WithParamInterface<ExpiredCase> {};

TEST_P(ExpiredRecord, OpensTheSignInPageWithoutARefresh) {
    const std::string text = storedRecord(GetParam().expiry).dump();
    store(text);
    openShell();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    EXPECT_EQ(server.requestCount(), 0);
    ASSERT_NE(GlobalStore::userInfo(), nullptr);
    EXPECT_EQ(GlobalStore::userInfo()->account, "s2023001") << "the stored user stays published";
    EXPECT_EQ(prefs->getString("userInfo"), text);
}

INSTANTIATE_TEST_SUITE_P(Expiries, ExpiredRecord,
                         ::testing::Values(ExpiredCase{"EqualToNow", kStart},
                                           ExpiredCase{"BeforeNow", kStart - 1},
                                           ExpiredCase{"Missing", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused refresh leaves the stored record as it was.
struct RefusedCase {
    const char* name;
    Response reply;
};

class RefusedRefresh : public ShellTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRefresh, OpensTheSignInPageAndKeepsTheRecord) {
    const std::string text = storedRecord(kStart + 1).dump();
    store(text);
    refreshReply = GetParam().reply;
    openShell();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    // Sent once: a second copy would be refused, the old token being spent by the first.
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().at(0).path(), "/api/auth/refresh");
    EXPECT_EQ(server.requests().at(0).header("authorization"), "Bearer old-token");
    EXPECT_EQ(prefs->getString("userInfo"), text);
    EXPECT_EQ(GlobalStore::userInfo()->accessToken, "old-token");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedRefresh,
    ::testing::Values(RefusedCase{"Unauthorized", Response::json(R"({"message":"no"})", 401, "Unauthorized")},
                      RefusedCase{"CodeNot200", Response::json(R"({"code":401,"access_token":"x"})")},
                      RefusedCase{"NoCode", Response::json(R"({"access_token":"x"})")},
                      RefusedCase{"Dropped", Response::dropBeforeReply()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ValidRecordIsRenewedStoredAndUsedForEveryLaterRequest) {
    const Json old = storedRecord(kStart + 60'000);
    store(old.dump());
    ASSERT_TRUE(testing_support::runTask(prefs->setBool("isFirstRun", true)));
    openShell();

    EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page"));
    // The stored record: the old one with the new token and an expiry counted from the reply.
    const Json stored = Json::parse(prefs->getString("userInfo").value_or("null"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : stored.items()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("access_token", "token_type", "expires_in", "code", "id", "name", "account",
                                  "email", "created_at", "updated_at", "data"));
    Json expected = UserInfo::fromJson(old).toJson();  // as the record writer puts it
    expected["access_token"] = "new-token";
    expected["expires_in"] = refreshAnsweredAt + 604800000;
    EXPECT_EQ(stored, expected);
    // What the cache clearing kept and wrote around it.
    EXPECT_EQ(prefs->getBool("isFirstRun"), true);
    EXPECT_TRUE(prefs->getString("current_theme_bean").has_value());

    EXPECT_EQ(GlobalStore::userInfo()->accessToken, "new-token");
    EXPECT_EQ(GlobalStore::userInfo()->expiresIn, refreshAnsweredAt + 604800000);

    // Refresh with the old token, everything after it with the new one.
    std::vector<std::string> wire;
    for (const Request& r : server.requests())
        wire.push_back((r.method + " " + r.target + " " + r.header("authorization")).toStdString());
    EXPECT_THAT(
        wire, ElementsAre("POST /api/auth/refresh Bearer old-token",
                          "GET /api/auth/news?news_type=1&per_page=6 Bearer new-token",
                          "GET /api/auth/user Bearer new-token", "GET /api/auth/appupdate Bearer new-token"));

    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->token, "new-token");
    ASSERT_NE(state->newsList, nullptr);
    ASSERT_EQ(state->newsList->size(), 6u);
    EXPECT_EQ(state->newsList->front()->title, "公告1-1");
    EXPECT_EQ(state->newsList->front()->id, 101);
    EXPECT_EQ(state->account, "s2023001");
    EXPECT_FALSE(state->hasNewRelease);
    EXPECT_EQ(console.all().find("new-token"), std::string::npos) << "tokens are never printed";
    EXPECT_EQ(console.all().find("old-token"), std::string::npos);
}

// The published version against the installed one ("2.0.1").
struct VersionCase {
    const char* name;
    Json data;
    bool update;
};

class VersionCheck : public ShellTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionCheck, OpensTheUpdatePageOnlyWhenThePublishedVersionDiffers) {
    store(storedRecord(kStart + 60'000).dump());
    versionBody = {{"code", 200}, {"data", GetParam().data}};
    openShell();
    if (GetParam().update) {
        EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page", "update_index_page"));
    } else {
        EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page"));
    }
    tester->navigator().finish();  // back to the shell, if the update page is open
    if (!GetParam().update) return;
    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->hasNewRelease);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionCheck,
                         ::testing::Values(VersionCase{"Equal", {{"windName", "2.0.1"}}, false},
                                           VersionCase{"Differs", {{"windName", "2.1.0"}}, true},
                                           VersionCase{"Missing", {{"name", "2.0.1"}}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, FailedVersionCheckChangesNothing) {
    store(storedRecord(kStart + 60'000).dump());
    versionFails = true;
    openShell();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page"));
    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->hasNewRelease);
}

TEST_F(ShellTest, FailedStartNoticesShowOneErrorRowAndFailedProfileThePlaceholder) {
    store(storedRecord(kStart + 60'000).dump());
    newsFails = true;
    profileReply = Response::status(500, "Internal Server Error");
    openShell();
    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->newsList, nullptr);
    ASSERT_EQ(state->newsList->size(), 1u);
    const NewsItemState& row = *state->newsList->front();
    EXPECT_EQ(row.type, 1);
    EXPECT_EQ(row.title, "网路或数据服务器异常");
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.createdAt, "");
    EXPECT_EQ(state->userInfo, UserInfo::getInstance());
    EXPECT_EQ(state->account, "") << "the placeholder's empty account";

    tester->choose(ui::test::byKind(ui::kinds::navigationView), "消息");
    EXPECT_TRUE(tester->exists(ui::test::byText("网路或数据服务器异常")));
}

TEST_F(ShellTest, NoticeOfTheWrongTypeEndsTheStartUpAfterTheRefresh) {
    store(storedRecord(kStart + 60'000).dump());
    newsBody = Json::parse(R"({"data":{"news_list":{"data":[{"id":"seven","title":"x"}]}}})");
    openRoute("windtab_page");
    settleRequests(2);
    // Nothing more may come: give a profile or version request the time to arrive.
    testing_support::waitUntil(
        [&] {
            tester->settle();
            return server.requestCount() > 2;
        },
        std::chrono::milliseconds(300));
    EXPECT_EQ(server.requestCount(), 2) << "neither profile nor version is asked for";
    EXPECT_NE(console.all().find("loading the shell failed"), std::string::npos);
    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->token, "new-token");
    EXPECT_EQ(state->newsList, nullptr);
}

}  // namespace
}  // namespace shell_test
