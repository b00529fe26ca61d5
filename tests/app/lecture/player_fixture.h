#pragma once

// The series player's tests: a video series with its document, as the catalogue answers it, and
// the player page opened on it.

#include "lecture_fixture.h"

#include "pages/lecture/play/state.h"
#include "ui/core/html_tester.h"

namespace lecture_test {

inline constexpr const char* kSeries = "/api/belrosa/v2/medias/02/37/0";

// An episode of the series, and the series' three episodes under "/<prefix>/".
Json episode(int id, const std::string& title, const std::string& file);
Json episodes(const std::string& prefix);

// A video series on "media.example" at `index`, with its document `doc`; `change` replaces members
// of "jiangtanginfo".
Json answer(int index, const std::string& doc, Json change = Json::object());

inline const std::vector<std::string> kVideos = {"https://media.example/video/1.mp4",
                                                 "https://media.example/video/2.mp4",
                                                 "https://media.example/video/3.mp4"};
inline const std::vector<std::string> kAudios = {"https://media.example/audio/1.mp4",
                                                 "https://media.example/audio/2.mp4",
                                                 "https://media.example/audio/3.mp4"};

inline const ui::Args kVideoSeries{
    {"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", 1}, {"voice", ""}, {"numbers", 5001}};

class PlayerTest : public LectureTest {
  protected:
    void SetUp() override {
        LectureTest::SetUp();
        server.setHandler([this](const Request& r) {
            const auto found = answers.find(r.path().toStdString());
            return found == answers.end() ? Response::status(404, "Not Found") : found->second;
        });
    }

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
    std::shared_ptr<VideoPlayState> state() { return topState<VideoPlayState>(); }
    std::string document() {
        return tester->exists(byKey("document")) ? ui::test::htmlOf(*tester, byKey("document")) : "";
    }
    bool controlsShown() { return tester->exists(byText("选集")) && tester->exists(byText("下载")); }

    std::map<std::string, Response> answers;
};

}  // namespace lecture_test
