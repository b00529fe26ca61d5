// The shell's start-up from a stored record that has not expired: the token refresh, refused or
// renewed, and the renewed record stored and used for every later request.

#include "startup_fixture.h"

namespace shell_test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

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
    ASSERT_EQ(wire.size(), 4u);
    EXPECT_EQ(wire.front(), "POST /api/auth/refresh Bearer old-token");
    // The loads go out together, in no fixed order.
    EXPECT_THAT(std::vector<std::string>(wire.begin() + 1, wire.end()),
                UnorderedElementsAre("GET /api/auth/news?news_type=1&per_page=6 Bearer new-token",
                                     "GET /api/auth/user Bearer new-token",
                                     "GET /api/auth/appupdate Bearer new-token"));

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

}  // namespace
}  // namespace shell_test
