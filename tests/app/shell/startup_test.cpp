// The shell's start-up: the stored record decides between the sign-in page and a token refresh
// (startup_refresh_test.cpp has the refresh), after which the notices, the profile and the
// published version are loaded (startup_loads_test.cpp).

#include "startup_fixture.h"

#include <gmock/gmock.h>

namespace shell_test {
namespace {

using ::testing::ElementsAre;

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
                                           ExpiredCase{"BeforeNow", kStart - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record without an expiry is not renewed: the shell loads with the token it holds.
TEST_F(ShellTest, ARecordWithoutAnExpiryLoadsTheShellWithTheStoredToken) {
    const std::string text = storedRecord(std::nullopt).dump();
    store(text);
    openShell();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page"));
    std::vector<std::string> wire;
    for (const Request& r : server.requests())
        wire.push_back((r.method + " " + r.target + " " + r.header("authorization")).toStdString());
    EXPECT_THAT(wire, ::testing::UnorderedElementsAre(
                          "GET /api/auth/news?news_type=1&per_page=6 Bearer old-token",
                          "GET /api/auth/user Bearer old-token", "GET /api/auth/appupdate Bearer old-token"));
    EXPECT_EQ(prefs->getString("userInfo"), text) << "the stored record is left as it was";
    ASSERT_NE(GlobalStore::userInfo(), nullptr);
    EXPECT_EQ(GlobalStore::userInfo()->accessToken, "old-token");
    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->token, "") << "no renewed token reaches the shell";
    ASSERT_NE(state->newsList, nullptr);
    EXPECT_EQ(state->newsList->size(), 6u);
    EXPECT_EQ(state->account, "s2023001");
}

}  // namespace
}  // namespace shell_test
