#pragma once

// The series player's tests: a video series with its document, as the catalogue answers it, and
// the player page opened on it.

#include "lecture_fixture.h"

#include <memory>
#include <string>
#include <vector>

struct VideoPlayState;  // pages/lecture/play/state.h

namespace lecture_test {

inline constexpr const char* kSeries = "/api/belrosa/v2/medias/02/37/0";

// An episode of the series, and the series' three episodes under "/<prefix>/".
Json episode(int id, const std::string& title, const std::string& file);
Json episodes(const std::string& prefix);

// A video series on "media.example" at `index`, with its document `doc`; `change` replaces members
// of "jiangtanginfo".
Json answer(int index, const std::string& doc, Json change = Json::object());

// The series' episodes as the player opens them, video and audio (defined in player_fixture.cpp).
extern const std::vector<std::string> kVideos;
extern const std::vector<std::string> kAudios;

// The arguments of the video series' row.
extern const ui::Args kVideoSeries;

class PlayerTest : public LectureTest {
  protected:
    // Defined in player_fixture.cpp, with the accessors below that read the page: compiled once.
    PlayerTest();
    ~PlayerTest() override;

    // Answers each path with its answer in `answers`, others with 404.
    void SetUp() override;

    void openPlayer(ui::Args args = kVideoSeries) { openAndSettle("video_play_page", std::move(args)); }

    // Chooses the episode labelled `title` in "选集" and waits for its answer.
    void choose(const std::string& title) {
        const int before = server.requestCount();
        tester->tap(byKey("chooseEpisode"));
        tester->settle();
        ASSERT_TRUE(tester->dialogs().isOpen());
        tester->tap(byText(title));
        settleRequests(before + 1);
    }

    std::shared_ptr<platform::media::FakePlayer> player() { return players.player(1); }
    std::shared_ptr<VideoPlayState> state();
    std::string document();  // "" when none is shown
    bool controlsShown();

    std::map<std::string, Response> answers;
};

}  // namespace lecture_test
