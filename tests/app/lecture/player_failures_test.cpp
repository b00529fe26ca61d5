// The series player's other failures: a document without its text, a chosen episode whose answer
// fails or has no document, an episode the player cannot play; and the disposal of the player.

#include "player_fixture.h"

#include "utils/lesson_media.h"

namespace lecture_test {
namespace {

using ::testing::ElementsAre;

struct DocCase {
    const char* name;
    std::function<Json()> answer;
};

class PlayerWithoutDocumentText : public PlayerTest, public ::testing::WithParamInterface<DocCase> {};

// A "doc" without its text is no fault: the series plays with an empty document.
TEST_P(PlayerWithoutDocumentText, PlaysWithAnEmptyDocument) {
    answers[kSeries] = reply(GetParam().answer());
    openPlayer();
    EXPECT_THAT(player()->opened(), ElementsAre(kVideos));
    EXPECT_TRUE(controlsShown());
    EXPECT_EQ(document(), "");
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerWithoutDocumentText,
    ::testing::Values(DocCase{"NoText", [] { return answer(0, "", {{"doc", {{"title", "讲记"}}}}); }},
                      DocCase{"NullText", [] { return answer(0, "", {{"doc", {{"jingwencontent", nullptr}}}}); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChooseFailure {
    const char* name;
    std::function<Response()> answer;
    const char* error;
    friend void PrintTo(const ChooseFailure& c, std::ostream* os) { *os << c.name; }
};

class PlayerChooseFailure : public PlayerTest, public ::testing::WithParamInterface<ChooseFailure> {};

TEST_P(PlayerChooseFailure, NeitherJumpsNorChangesTheDocument) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    answers[std::string(kSeries) + "/60012"] = GetParam().answer();
    openPlayer();
    choose("第二集");
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().error}));
    EXPECT_TRUE(player()->jumps().empty());
    EXPECT_THAT(player()->opened(), ElementsAre(kVideos));
    EXPECT_EQ(document(), "<p>总述</p>");
    EXPECT_TRUE(controlsShown());
    EXPECT_FALSE(overlayLeftUp());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerChooseFailure,
    ::testing::Values(
        ChooseFailure{"Refused", [] { return Response::status(404, "Not Found"); }, "网路或数据服务器异常"},
        ChooseFailure{"Unreadable", [] { return Response::json(R"({"jiangtanginfo":{"mp4":"1"}})"); }, "数据解析异常"},
        // Both lists of this answer are longer, but the opened playlist holds three episodes.
        ChooseFailure{"IndexOutsideTheOpenedPlaylist",
                      [] {
                          Json longer = episodes("video");
                          longer.push_back(episode(60014, "第四集", "/video/4.mp4"));
                          return reply(answer(3, "<p>四</p>", {{"mp4list", longer}}));
                      },
                      "数据解析异常"},
        ChooseFailure{"IndexOutsideItsOwnList",
                      [] { return reply(answer(2, "<p>二</p>", {{"mp4list", {episode(60012, "第二集", "/v.mp4")}}})); },
                      "数据解析异常"},
        ChooseFailure{"NoIndex",
                      [] { Json a = answer(0, "<p>x</p>"); a["jiangtanginfo"].erase("playlistindex"); return reply(a); },
                      "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChosenDocCase {
    const char* name;
    Json doc;  // the chosen episode's "doc"; null: none
    const char* shown;  // the document shown afterwards
    std::vector<std::string> errors;
};

class PlayerChosenWithoutDocument : public PlayerTest, public ::testing::WithParamInterface<ChosenDocCase> {};

// The jump has been made either way; an answer without "doc" keeps the document shown.
TEST_P(PlayerChosenWithoutDocument, JumpsAndShowsWhatTheAnswerHolds) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    Json chosen = answer(1, "");
    if (GetParam().doc.is_null()) {
        chosen["jiangtanginfo"].erase("doc");
    } else {
        chosen["jiangtanginfo"]["doc"] = GetParam().doc;
    }
    answers[std::string(kSeries) + "/60012"] = reply(chosen);
    openPlayer();
    choose("第二集");
    EXPECT_THAT(player()->jumps(), ElementsAre(1));
    EXPECT_EQ(document(), GetParam().shown);
    EXPECT_EQ(errors(), GetParam().errors);
    EXPECT_TRUE(controlsShown());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerChosenWithoutDocument,
    ::testing::Values(ChosenDocCase{"NoDoc", nullptr, "<p>总述</p>", {"数据解析异常"}},
                      ChosenDocCase{"DocWithoutText", Json{{"title", "讲记"}}, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The word lies over the video; the playlist waits at the episode that failed instead of running
// through the others, and whatever starts next takes the word away.
TEST_F(PlayerTest, AnEpisodeThatCannotBePlayedSaysSoAndThePlaylistStopsThere) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    answers[std::string(kSeries) + "/60012"] = reply(answer(1, "<p>第二集讲记</p>"));
    openPlayer();
    const auto unplayable = inside(byKey("unplayable"), byText(app::kUnplayable));
    EXPECT_FALSE(tester->exists(unplayable));

    player()->failCurrent("loading failed");
    tester->settle();
    EXPECT_TRUE(tester->exists(unplayable));
    EXPECT_EQ(player()->currentIndex(), 0);
    EXPECT_TRUE(player()->jumps().empty());
    EXPECT_TRUE(errors().empty()) << "the word is over the video, not in the overlay";
    EXPECT_TRUE(controlsShown());

    // Another episode chosen: it plays, the word goes.
    choose("第二集");
    EXPECT_THAT(player()->jumps(), ElementsAre(1));
    EXPECT_FALSE(tester->exists(unplayable));

    // It fails too, then a choice of the same one tries it again.
    player()->failCurrent("loading failed");
    tester->settle();
    EXPECT_TRUE(tester->exists(unplayable));
    choose("第二集");
    EXPECT_THAT(player()->jumps(), ElementsAre(1, 1));
    EXPECT_FALSE(tester->exists(unplayable));

    // An episode that plays to its end is followed by the next, as ever.
    player()->finishCurrent();
    tester->settle();
    EXPECT_EQ(player()->currentIndex(), 2);
    EXPECT_FALSE(tester->exists(unplayable));
}

TEST_F(PlayerTest, ClosingDisposesThePlayer) {
    answers[kSeries] = reply(answer(0, "<p>x</p>"));
    standInFor("result_list_page");
    openRoute("result_list_page");
    tester->navigator().pushNamed("video_play_page", kVideoSeries);
    settleRequests(1);
    ASSERT_TRUE(player());
    EXPECT_FALSE(player()->isDisposed());
    tester->navigator().pop();
    testing_support::waitUntil([&] {
        tester->settle();
        return player()->isDisposed();
    });
    EXPECT_TRUE(player()->isDisposed());
}

}  // namespace
}  // namespace lecture_test
