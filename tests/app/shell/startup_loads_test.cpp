// The shell's start-up after the refresh: the three loads at once, the published version against
// the installed one, the failed or unreadable loads of the notices, the profile and the version, and
// the start-up's notices arriving after a notice type was chosen (in both shells).

#include "startup_fixture.h"

#include "pages/tabs/state.h"

namespace shell_test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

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

// The requests of the start-up after the refresh, as "method target token".
std::vector<std::string> loadsOnTheWire(const QList<Request>& requests) {
    std::vector<std::string> wire;
    for (const Request& r : requests.mid(1))
        wire.push_back((r.method + " " + r.target + " " + r.header("authorization")).toStdString());
    return wire;
}

// The refresh first, as its new token is what the loads send; then the three loads at once: the
// service sees all of them before it answers any.
TEST_F(ShellTest, TheLoadsGoOutTogetherOnceTheRefreshHasAnswered) {
    store(storedRecord(kStart + 60'000).dump());
    const auto refreshGate = std::make_shared<loopback_http::ReplyGate>();
    refreshReply.heldBy(refreshGate);
    loadsGate = std::make_shared<loopback_http::ReplyGate>();
    openRoute("windtab_page");
    const auto settleUntil = [this](const std::function<bool()>& done, std::chrono::milliseconds time) {
        return testing_support::waitUntil(
            [&] {
                tester->settle();
                return done();
            },
            time);
    };
    ASSERT_TRUE(settleUntil([&] { return refreshGate->waiting() == 1; }, std::chrono::seconds(5)));
    settleUntil([&] { return server.requestCount() > 1; }, std::chrono::milliseconds(300));
    EXPECT_EQ(server.requestCount(), 1) << "a load went out before the refresh answered";

    refreshGate->open();
    ASSERT_TRUE(settleUntil([&] { return loadsGate->waiting() == 3; }, std::chrono::seconds(2)))
        << server.requestCount() << " requests came before the first was answered";
    EXPECT_THAT(loadsOnTheWire(server.requests()),
                UnorderedElementsAre("GET /api/auth/news?news_type=1&per_page=6 Bearer new-token",
                                     "GET /api/auth/user Bearer new-token",
                                     "GET /api/auth/appupdate Bearer new-token"));
    const auto waiting = shellState(*tester);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->newsList, nullptr);

    loadsGate->open();
    ASSERT_TRUE(settleUntil([&] { return versionAsked > 0; }, std::chrono::seconds(5)));
    tester->settle();
    // What the shell shows once all have answered.
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page"));
    const auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->newsList, nullptr);
    EXPECT_EQ(state->newsList->size(), 6u);
    EXPECT_EQ(state->account, "s2023001");
    EXPECT_FALSE(state->hasNewRelease);
    EXPECT_EQ(server.requestCount(), 4);
}

// The loads land in the order of the start-up, each once those before it have: the profile and the
// version wait for the notices, and a notice of the wrong type ends the start-up before either
// lands (the published version differs, yet no update page opens).
TEST_F(ShellTest, ALoadLandsOnlyAfterThoseBeforeItAndNotAfterAnUnreadableOne) {
    store(storedRecord(kStart + 60'000).dump());
    newsReply = Response::json(R"({"data":{"news_list":{"data":[{"id":"seven","title":"x"}]}}})")
                    .heldBy(std::make_shared<loopback_http::ReplyGate>());
    versionBody = {{"code", 200}, {"data", {{"windName", "9.9.9"}}}};
    openRoute("windtab_page");
    settleRequests(4);
    ASSERT_NE(newsReply->gate, nullptr);
    ASSERT_EQ(newsReply->gate->waiting(), 1);
    // The profile and the version have answered; neither has landed.
    testing_support::waitUntil(
        [&] {
            tester->settle();
            return false;
        },
        std::chrono::milliseconds(200));
    auto state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->account, std::nullopt);
    EXPECT_FALSE(state->hasNewRelease);

    newsReply->gate->open();
    testing_support::waitUntil(
        [&] {
            tester->settle();
            return console.all().find("loading the shell failed") != std::string::npos;
        },
        std::chrono::seconds(5));
    tester->settle();
    EXPECT_NE(console.all().find("loading the shell failed"), std::string::npos);
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page"));
    state = shellState(*tester);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->token, "new-token");
    EXPECT_EQ(state->newsList, nullptr);
    EXPECT_EQ(state->account, std::nullopt);
    EXPECT_FALSE(state->hasNewRelease);
    EXPECT_EQ(versionAsked, 0) << "the installed version is read only for a version that lands";
}

// A notice type chosen while the start-up's notices are on their way, in either shell: the messages
// pane keeps that type's notices when the start-up's, the first type's, arrive after them; the tab
// shell's home pane still takes the start-up's.
struct ShellCase {
    const char* name;
    const char* route;
    ui::test::Finder paneBar;
    bool homeTakesThem;
    friend void PrintTo(const ShellCase& c, std::ostream* os) { *os << c.name; }
};

class TypeChosenDuringTheStartUp : public ShellTest, public ::testing::WithParamInterface<ShellCase> {
  protected:
    std::shared_ptr<NoticeFeed> feed() {
        fw::PageInstance& shell = topPage();
        if (shell.typeName() == "TabsPage") return shell.state<TabsState>();
        return shell.state<WinTabsState>();
    }
    std::vector<std::string> messages() {
        std::vector<std::string> titles;
        if (const auto shown = feed(); shown && shown->newsList)
            for (const auto& row : *shown->newsList) titles.push_back(row->title);
        return titles;
    }
};

TEST_P(TypeChosenDuringTheStartUp, KeepsTheChosenTypesNotices) {
    const ShellCase& c = GetParam();
    store(storedRecord(kStart + 60'000).dump());
    const auto startGate = std::make_shared<loopback_http::ReplyGate>();
    loadsGate = startGate;
    openRoute(c.route);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return startGate->waiting() > 0 && requestsTo("/api/auth/news").size() == 1;
    }));
    loadsGate = nullptr;  // what is asked from here on answers at once
    tester->choose(c.paneBar, "消息");
    tester->choose(ui::test::byKey("noticeTypes"), "课程公告");
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return messages().size() == 20;
    }));
    const std::vector<std::string> chosen = messages();
    EXPECT_EQ(chosen.front(), "公告3-1");

    startGate->open();
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return startGate->waiting() == 0 && *exchangesEnded >= server.requestCount();
    }));
    tester->settle();
    EXPECT_EQ(messages(), chosen);
    EXPECT_EQ(tester->count(ui::test::byTextContaining("公告3-")), 20);
    EXPECT_EQ(tester->find(ui::test::byKey("noticeTypes")).get<ui::ToggleTabsProps>().controller->index(), 2);
    if (c.homeTakesThem) {
        const auto home = topPage().state<TabsState>()->mainList;
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->size(), 6u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shells, TypeChosenDuringTheStartUp,
    ::testing::Values(ShellCase{"WindowsShell", "windtab_page", ui::test::byKind(ui::kinds::navigationView), false},
                      ShellCase{"TabShell", "tabs_page", ui::test::byKey("tabBar"), true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell_test
