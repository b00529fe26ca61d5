// A lecture page closed while its catalogue request still runs: its "加载中..." ends with the page,
// over the screen beneath, and the answer that comes later shows nothing there.

#include "lecture_fixture.h"
#include "player_fixture.h"

#include "run_task.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace lecture_test {
namespace {

struct LeftCase {
    const char* name;
    const char* route;
    ui::Args args;
};

class LeftWhileLoading : public LectureTest, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(LeftWhileLoading, ThePagesLoadingOverlayEndsWithThePageAndItsLateAnswerShowsNothing) {
    const auto gate = std::make_shared<loopback_http::ReplyGate>();
    catalogueAnswers(Response::status(404, "Not Found").heldBy(gate));
    standInFor("windtab_page");
    openRoute("windtab_page");
    [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed(GetParam().route, GetParam().args);
    ASSERT_TRUE(server.waitForRequests(1));
    tester->settle();
    ASSERT_TRUE(overlayLeftUp()) << "the page waits for the catalogue";

    tester->back();
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
    EXPECT_FALSE(tester->overlay().current()) << "nothing of the closed page is left over the shell";

    const std::size_t events = tester->overlay().events().size();
    gate->open();
    // The answer reaches the client and the closed page's effect ends meanwhile.
    testing_support::waitUntil([] { return false; }, std::chrono::milliseconds(300));
    tester->settle();
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_EQ(tester->overlay().events().size(), events) << "the late answer shows nothing";
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeftWhileLoading,
    ::testing::Values(LeftCase{"Hall", "lecture_index_page", {{"type", 1}}},
                      LeftCase{"Results", "result_list_page", {{"id", 111}, {"searchWord", "9999"}, {"type", 1}}},
                      LeftCase{"SeriesPlayer", "video_play_page", kVideoSeries}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lecture_test
