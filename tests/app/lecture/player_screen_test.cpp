// The series player on the Qt renderer with an episode its player cannot play, rendered to a PNG
// file a reviewer can open. The video surface draws with OpenGL: this program runs on a virtual X
// display.

#include "player_fixture.h"

#include "page_screen.h"
#include "pages/lecture/play/state.h"

namespace lecture_test {
namespace {

TEST_F(PlayerTest, ScreenshotOfAnEpisodeThatCannotBePlayed) {
    answers[kSeries] = reply(answer(0, "<h3>第一讲</h3><p>诸恶莫作，众善奉行。</p>"));
    page_test::PageScreen screen(routes, "video_play_page", kVideoSeries);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto state = screen.state<VideoPlayState>();
        return state && state->loaded;
    }));
    player()->failCurrent("loading failed");
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen.state<VideoPlayState>()->unplayable; }));
    screen.render("series_player_unplayable.png");
}

}  // namespace
}  // namespace lecture_test
