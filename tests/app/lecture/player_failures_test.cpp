// The series player's other failures: a series without its document, a chosen episode whose answer
// fails; and the disposal of the player.

#include "player_fixture.h"

namespace lecture_test {
namespace {

using ::testing::ElementsAre;

struct DocCase {
    const char* name;
    std::function<Json()> answer;
};

class PlayerWithoutDocument : public PlayerTest, public ::testing::WithParamInterface<DocCase> {};

// Without a document text the series still plays and the controls appear.
TEST_P(PlayerWithoutDocument, PlaysWithAnEmptyDocument) {
    answers[kSeries] = reply(GetParam().answer());
    openPlayer();
    EXPECT_THAT(player()->opened(), ElementsAre(kVideos));
    EXPECT_TRUE(controlsShown());
    EXPECT_EQ(document(), "");
    EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerWithoutDocument,
    ::testing::Values(DocCase{"NoDoc", [] { Json a = answer(0, ""); a["jiangtanginfo"].erase("doc"); return a; }},
                      DocCase{"NoText", [] { return answer(0, "", {{"doc", {{"title", "讲记"}}}}); }},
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

TEST_F(PlayerTest, AChosenEpisodeWithoutADocumentStillJumps) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    Json bare = answer(1, "");
    bare["jiangtanginfo"].erase("doc");
    answers[std::string(kSeries) + "/60012"] = reply(bare);
    openPlayer();
    choose("第二集");
    EXPECT_THAT(player()->jumps(), ElementsAre(1));
    EXPECT_EQ(document(), "");
    EXPECT_TRUE(errors().empty());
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
