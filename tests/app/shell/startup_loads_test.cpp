// The shell's start-up after the refresh: the published version against the installed one, and
// the failed or unreadable loads of the notices, the profile and the version.

#include "startup_fixture.h"

namespace shell_test {
namespace {

using ::testing::ElementsAre;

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
