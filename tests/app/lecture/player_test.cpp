// The series player: the media request each argument map makes, the playlist it opens, a chosen
// episode's request and jump, and the download addresses.

#include "player_fixture.h"

namespace lecture_test {
namespace {

using ::testing::ElementsAre;

// Opens the series player page against canned catalogue answers and compares what the page does
// with fixed expectations. A test stocks its answers first, because opening the page sends the
// first request. It then reads back the request targets, the playlists and jumps given to the
// player, the document text and the dialogs. Two table-driven suites cover how a request path is
// built and which playlist is chosen, while the plain tests follow one user action each.
class PlayerPath : public PlayerTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PlayerPath, AsksForTheSeriesMedia) {
    catalogueAnswers(reply(answer(0, "")));
    openPlayer(GetParam().args);
    EXPECT_THAT(targets(), ElementsAre(GetParam().target));
}

// The last path segment is 0 for an "mp4" of 1 and 1 for the values 0 and 2. A voice that is not
// empty is joined to the child id with an underscore, so child 41 with voice "0" gives 41_0, while
// an empty voice leaves 41. The text "0" therefore counts as a voice. Parent and voice are escaped
// so that each stays within its own segment: "../x?y" becomes ..%2Fx%3Fy.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPath,
    ::testing::Values(
        PathCase{"VideoEmptyVoice", kVideoSeries, kSeries},
        PathCase{"AudioVoiceZero", {{"menuidparent", "02"}, {"menuidchild", 41}, {"mp4", 0}, {"voice", "0"}},
                 "/api/belrosa/v2/medias/02/41_0/1"},
        PathCase{"OtherMp4Value", {{"menuidparent", "02"}, {"menuidchild", 41}, {"mp4", 2}, {"voice", "1"}},
                 "/api/belrosa/v2/medias/02/41_1/1"},
        // An absent "mp4" is not 1.
        PathCase{"NoMp4", {{"menuidparent", "02"}, {"menuidchild", 41}, {"voice", ""}}, "/api/belrosa/v2/medias/02/41/1"},
        PathCase{"DotSegmentParent", {{"menuidparent", ".."}, {"menuidchild", 41}, {"mp4", 1}, {"voice", ""}},
                 "/api/belrosa/v2/medias/%2E%2E/41/0"},
        PathCase{"ParentWithASlash", {{"menuidparent", "a/b"}, {"menuidchild", 41}, {"mp4", 1}, {"voice", ""}},
                 "/api/belrosa/v2/medias/a%2Fb/41/0"},
        PathCase{"VoiceWithPathAndQuery", {{"menuidparent", "02"}, {"menuidchild", 41}, {"mp4", 1}, {"voice", "../x?y"}},
                 "/api/belrosa/v2/medias/02/41_..%2Fx%3Fy/0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, PlaysTheWholeListFromItsFirstEpisodeAndShowsTheDocument) {
    // The first answer's position only has to exist; playing still begins with the first episode.
    answers[kSeries] = reply(answer(2, "<h3>第一讲</h3><p>发心</p>"));
    openPlayer();
    // Fatal on purpose: the lines below dereference the player.
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->videoSize(), (platform::media::VideoSize{640, 360}));
    // One element per opened playlist, so this also requires that the list was opened exactly
    // once.
    EXPECT_THAT(player()->opened(), ElementsAre(kVideos));
    EXPECT_TRUE(player()->jumps().empty());
    EXPECT_EQ(document(), "<h3>第一讲</h3><p>发心</p>");
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(tester->exists(inside(byKind(ui::kinds::appBar), byText("点播"))));
    EXPECT_EQ(loadings(), (std::vector<std::string>{"加载中..."}));
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

// The "mp4" passed to the page and the "mp4" of the answer are set separately, so that a case can
// make them disagree.
struct ListCase {
    const char* name;
    int argumentMp4;
    // Json rather than int, so that a case can pass null.
    Json answerMp4;
    std::vector<std::string> played;
};

class PlayerList : public PlayerTest, public ::testing::WithParamInterface<ListCase> {};

// The answer's own "mp4" picks the list, whatever the row said.
TEST_P(PlayerList, FollowsTheAnswer) {
    catalogueAnswers(reply(answer(0, "<p>x</p>", {{"mp4", GetParam().answerMp4}})));
    openPlayer({{"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", GetParam().argumentMp4}, {"voice", ""}});
    EXPECT_THAT(player()->opened(), ElementsAre(GetParam().played));
}

// An answer of 1 selects the videos and the other values here select the audios. With argument 0
// and answer 1 the videos play; with argument 1 and answer 0 the audios do.
INSTANTIATE_TEST_SUITE_P(Table, PlayerList,
                         ::testing::Values(ListCase{"VideoAnswerAudioRow", 0, 1, kVideos},
                                           ListCase{"AudioAnswerVideoRow", 1, 0, kAudios},
                                           ListCase{"OtherValueIsAudio", 1, 2, kAudios},
                                           ListCase{"NoValueIsAudio", 1, nullptr, kAudios}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, AChosenEpisodeJumpsToThePositionOfItsAnswer) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    // The episode's answer is found under the series path plus the episode id. Its position, 2, is
    // what the jump below must use.
    answers[std::string(kSeries) + "/60013"] = reply(answer(2, "<p>第三集讲记</p>"));
    openPlayer();
    tester->tap(byKey("chooseEpisode"));
    tester->settle();
    EXPECT_EQ(tester->textsIn(byKey("episodeChooser")), (std::vector<std::string>{"第一集", "第二集", "第三集"}));
    tester->tap(byText("第三集"));
    // The number is the total since the start: one request for the series and one for the episode.
    settleRequests(2);

    EXPECT_THAT(targets(), ElementsAre(kSeries, std::string(kSeries) + "/60013"));
    EXPECT_THAT(player()->jumps(), ElementsAre(2));
    EXPECT_EQ(player()->opened().size(), 1u) << "the playlist is not rebuilt";
    EXPECT_EQ(document(), "<p>第三集讲记</p>");
    EXPECT_FALSE(tester->dialogs().isOpen());
    EXPECT_EQ(tester->dialogs().results(), (std::vector<ui::Value>{"yes"}));
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(PlayerTest, TheDialogsKeepTheFirstAnswersEpisodes) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    // This answer lists a single different episode, 70001. If the page took over its list, the
    // download dialog below would show that title instead of the first three.
    Json later = answer(0, "<p>改</p>", {{"mp4list", {episode(70001, "另一集", "/other.mp4")}}});
    answers[std::string(kSeries) + "/60011"] = reply(later);
    openPlayer();
    choose("第一集");
    tester->tap(byKey("downloads"));
    tester->settle();
    EXPECT_EQ(tester->textsIn(byKey("episodeDownloads")), (std::vector<std::string>{"第一集", "第二集", "第三集"}));
}

TEST_F(PlayerTest, ADownloadOpensThePlayedAddressAndTheDialogStays) {
    answers[kSeries] = reply(answer(0, ""));
    openPlayer();
    tester->tap(byKey("downloads"));
    tester->settle();
    tester->tap(byText("第二集"));
    tester->settle();
    tester->tap(byText("第三集"));
    tester->settle();
    // The result is not checked here; if the wait runs out, the comparison on the next line fails
    // and shows what was launched.
    testing_support::waitUntil([&] { return launched.size() >= 2; });
    EXPECT_EQ(launched, (std::vector<std::string>{kVideos[1], kVideos[2]}));
    EXPECT_EQ(player()->playlist()[1], launched[0]) << "the address downloaded is the one played";
    // The second tap above relies on this too: it finds its episode without the dialog being
    // opened again.
    EXPECT_TRUE(tester->dialogs().isOpen());
    EXPECT_EQ(server.requestCount(), 1) << "a download asks the catalogue nothing";
}

}  // namespace
}  // namespace lecture_test
