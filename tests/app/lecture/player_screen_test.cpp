// The series player on the Qt renderer with an episode its player cannot play, at each window
// size, each also rendered to a PNG file a reviewer can open. The video surface draws with OpenGL:
// this program runs on a virtual X display.

#include "player_fixture.h"

#include "pages/lecture/play/state.h"
#include "player_screen.h"

namespace lecture_test {
namespace {

TEST_F(PlayerTest, AnEpisodeThatCannotBePlayedIsSaidOverTheVideoAtEveryWindowSize) {
    answers[kSeries] = reply(answer(0, "<h3>第一讲</h3><p>诸恶莫作，众善奉行。</p>"));
    page_test::PageScreen screen(routes, "video_play_page", kVideoSeries);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto state = screen.state<VideoPlayState>();
        return state && state->loaded;
    }));
    player()->failCurrent("loading failed");
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen.state<VideoPlayState>()->unplayable; }));
    page_test::expectUnplayablePlayerAtEverySize(screen, "series_player_unplayable",
                                                 {"chooseEpisode", "downloads"}, QStringLiteral("诸恶莫作"));
}

}  // namespace
}  // namespace lecture_test
