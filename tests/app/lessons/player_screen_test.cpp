// The episode player on the Qt renderer with a medium its player cannot play, at each window size,
// each also rendered to a PNG file a reviewer can open. The video surface draws with OpenGL: this
// program runs on a virtual X display.

#include "lesson_fixture.h"

#include "pages/lesson/play/state.h"
#include "player_screen.h"

namespace lesson_test {
namespace {

class EpisodePlayerScreen : public LessonTest {};

TEST_F(EpisodePlayerScreen, AMediumThatCannotBePlayedIsSaidOverTheVideoAtEveryWindowSize) {
    server.route("GET", "/api/auth/classroom/1202", [](const Request&) {
        return reply(mediumReply(1202, "<h3>第二讲</h3><p>发心为先，次第修学。</p>"));
    });
    signIn();
    const ui::ValueMap media{{"attr", std::string("https://media.example/line1/c12/ep2.mp4")},
                             {"media_attr", std::string("https://media.example/line1")},
                             {"mediaId", std::int64_t{1202}}};
    page_test::PageScreen screen(routes, "lesson_play_page", {{"media", media}});
    ASSERT_TRUE(testing_support::waitUntil([&] {
        const auto state = screen.state<PlayPageState>();
        return state && state->curriculaMedia;
    }));
    players.player(0)->failCurrent("loading failed");
    ASSERT_TRUE(testing_support::waitUntil([&] { return screen.state<PlayPageState>()->unplayable; }));
    page_test::expectUnplayablePlayerAtEverySize(screen, "episode_player_unplayable", {"previous", "next"},
                                                 QStringLiteral("发心为先"));
}

}  // namespace
}  // namespace lesson_test
