// The discover and search panes inside the Windows shell: the discover rows open their pages with
// their arguments, the search button opens the retrieval site in the browser on every tap.

#include "pages/wintabs/page.h"

#include "../shell/shell_fixture.h"

#include <gmock/gmock.h>

namespace shell_test {
namespace {

using ::testing::ElementsAre;
using ui::test::byKind;
using ui::test::byText;

// Runs the discover and search panes inside the signed-in shell and watches where their taps lead.
// Discover rows are followed through the navigator, which records the pushed route and arguments,
// while the search button is followed through the launched addresses. SetUp puts a known retrieval
// address into the settings before the shell opens. The last test swaps in a launcher that
// refuses, to show that a failed launch stays silent.
class FindSearchTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        platform::Settings s = platform::settings();
        s.retrievalSiteUrl = "https://retrieval.example.org/";
        platform::setSettings(s);
        openSignedIn();
    }
};

struct EntryCase {
    const char* label;
    const char* route;
    ui::Args args;
};

TEST_F(FindSearchTest, EachDiscoverRowOpensItsPageWithItsArguments) {
    choosePane("发现");
    // The two lecture rows open the same route and differ only in "type", 1 or 2, so the arguments
    // have to be compared along with the route.
    const std::vector<EntryCase> cases = {
        {"法音宣流", "fine_index_page", {}},
        {"儒释道文化", "culture_index_page", {}},
        {"松涛讲堂", "lecture_index_page", {{"type", 1}}},
        {"zover", "lecture_index_page", {{"type", 2}}},
        {"直播台", "live_leader_page", {}},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Counted anew for each row, so the check does not depend on what earlier rows left in the
        // push list.
        const std::size_t before = tester->navigator().pushes().size();
        tester->tap(byText(c.label));
        ASSERT_EQ(tester->navigator().pushes().size(), before + 1) << "one page per tap";
        EXPECT_EQ(tester->navigator().lastPush()->route, c.route);
        EXPECT_EQ(tester->navigator().lastPush()->args, c.args);
        EXPECT_FALSE(tester->navigator().lastPush()->replacement) << "the shell stays below";
        EXPECT_THAT(tester->navigator().stack(), ElementsAre("windtab_page", c.route));
        // Closes the opened page, so that the next row is tapped on the discover pane again.
        tester->navigator().finish();
        tester->settle();
        EXPECT_TRUE(tester->exists(byText(c.label))) << "back on the discover pane";
    }
    // Only the article lists load anything, from their blogs.
    for (const auto& r : server.requests())
        EXPECT_TRUE(r.path().contains("/wp-json/wp/v2/")) << r.target.constData();
    EXPECT_TRUE(launched.empty());
}

TEST_F(FindSearchTest, DiscoverPaneShowsItsRowsInOrder) {
    choosePane("发现");
    EXPECT_THAT(tester->textsIn(ui::test::byKey("findEntries")),
                ElementsAre("法音宣流", "儒释道文化", "松涛讲堂", "zover", "直播台"));
    EXPECT_EQ(tester->count(ui::test::byIcon(ui::icons::chevronRight)), 5);
    EXPECT_EQ(tester->count(byKind(ui::kinds::divider)), 6) << "above, between and below the rows";
}

TEST_F(FindSearchTest, EveryTapOnTheSearchButtonOpensTheRetrievalSite) {
    choosePane("图文检索");
    EXPECT_TRUE(tester->exists(byText("图文检索中心")));
    for (int i = 1; i <= 3; ++i) {
        tester->tap(byText("进入检索"));
        tester->settle();
        // The list must hold i copies of the address after tap i, so a tap that launches nothing
        // or launches twice fails in its own round.
        EXPECT_EQ(launched, std::vector<std::string>(i, "https://retrieval.example.org/"));
    }
    EXPECT_TRUE(tester->navigator().pushes().empty()) << "no page of the client opens";
    EXPECT_EQ(server.requestCount(), 0) << "the site is not fetched by the client";
}

// A refused launch (no browser, an address the launcher will not open) shows nothing and leaves
// the button working.
class RefusingLauncher : public platform::Launcher {
  public:
    // The counter belongs to the test: the launcher is handed over to the platform, and the test
    // keeps no pointer to it.
    explicit RefusingLauncher(int* calls) : calls_(calls) {}
    // The test still expects two calls of launch(), so a "no" from here must not keep the button
    // from trying.
    QCoro::Task<bool> canLaunch(std::string) override { co_return false; }
    QCoro::Task<bool> launch(std::string) override {
        ++*calls_;
        co_return false;
    }

  private:
    int* calls_;
};

TEST_F(FindSearchTest, RefusedLaunchShowsNothing) {
    int calls = 0;
    platform::setLauncher(std::make_unique<RefusingLauncher>(&calls));
    choosePane("图文检索");
    // Opening the shell may already have left overlay events, so only the change caused by the
    // taps is judged.
    const std::size_t overlayEvents = tester->overlay().events().size();
    tester->tap(byText("进入检索"));
    // The second tap shows that a refusal does not disable the button.
    tester->tap(byText("进入检索"));
    tester->settle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tester->overlay().events().size(), overlayEvents);
    EXPECT_TRUE(tester->toasts().shown().empty());
    EXPECT_EQ(tester->dialogs().shownCount(), 0);
    EXPECT_TRUE(tester->exists(byText("进入检索")));
}

}  // namespace
}  // namespace shell_test
