// The series player: the media request each argument map makes, the playlist it opens, a chosen
// episode's request and jump, the download addresses, the failures, and the disposal.

#include "lecture_fixture.h"

#include "pages/lecture/play/state.h"
#include "ui/core/html_tester.h"

namespace lecture_test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kSeries = "/api/belrosa/v2/medias/02/37/0";

Json episode(int id, const std::string& title, const std::string& file) {
    return {{"id", id},       {"category", "mp4"}, {"mediatype", "video"}, {"itemid", std::to_string(id)},
            {"itemidparent", "02"}, {"itemidchild", 37}, {"itemidchildren", 1}, {"voice", ""},
            {"mediapath", "/m"}, {"poster", ""}, {"fileHttpUrl", file}, {"mediatime", "00:10:00"},
            {"titleshow", title}, {"titlefull", title}, {"title", title}};
}

Json episodes(const std::string& prefix) {
    return {episode(60011, "第一集", "/" + prefix + "/1.mp4"), episode(60012, "第二集", "/" + prefix + "/2.mp4"),
            episode(60013, "第三集", "/" + prefix + "/3.mp4")};
}

// A video series on "media.example" at `index`, with its document `doc`.
Json answer(int index, const std::string& doc, Json change = Json::object()) {
    Json body = {{"code", 200},
                 {"message", "OK"},
                 {"bestserverinfo", {{"id", "1"}, {"domain", "media.example"}}},
                 {"jiangtanginfo",
                  {{"vodServers", {{{"id", 1}, {"domain", "media.example"}}}},
                   {"mp3", 0},
                   {"mp3list", episodes("audio")},
                   {"mp4", 1},
                   {"mp4list", episodes("video")},
                   {"playlistindex", index},
                   {"doc", {{"title", "讲记"}, {"jingwencontent", doc}}}}}};
    body["jiangtanginfo"].update(change);
    return body;
}

const std::vector<std::string> kVideos = {"https://media.example/video/1.mp4", "https://media.example/video/2.mp4",
                                          "https://media.example/video/3.mp4"};
const std::vector<std::string> kAudios = {"https://media.example/audio/1.mp4", "https://media.example/audio/2.mp4",
                                          "https://media.example/audio/3.mp4"};

const ui::Args kVideoSeries{{"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", 1}, {"voice", ""}, {"numbers", 5001}};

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

struct PathCase {
    const char* name;
    ui::Args args;
    const char* target;
};

class PlayerPath : public PlayerTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PlayerPath, AsksForTheSeriesMedia) {
    catalogueAnswers(reply(answer(0, "")));
    openPlayer(GetParam().args);
    EXPECT_THAT(targets(), ElementsAre(GetParam().target));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerPath,
    ::testing::Values(
        PathCase{"VideoEmptyVoice", kVideoSeries, kSeries},
        PathCase{"AudioVoiceZero", {{"menuidparent", "02"}, {"menuidchild", 41}, {"mp4", 0}, {"voice", "0"}},
                 "/api/belrosa/v2/medias/02/41_0/1"},
        PathCase{"OtherMp4Value", {{"menuidparent", "02"}, {"menuidchild", 41}, {"mp4", 2}, {"voice", "1"}},
                 "/api/belrosa/v2/medias/02/41_1/1"},
        // An absent voice reads as an empty one, an absent "mp4" as not 1.
        PathCase{"NoVoiceNoMp4", {{"menuidparent", "02"}, {"menuidchild", 41}}, "/api/belrosa/v2/medias/02/41/1"},
        PathCase{"NullVoice", {{"menuidparent", "02"}, {"menuidchild", 41}, {"mp4", 1}, {"voice", ui::Value()}},
                 "/api/belrosa/v2/medias/02/41/0"},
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
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->videoSize(), (platform::media::VideoSize{640, 360}));
    EXPECT_THAT(player()->opened(), ElementsAre(kVideos));
    EXPECT_TRUE(player()->jumps().empty());
    EXPECT_EQ(document(), "<h3>第一讲</h3><p>发心</p>");
    EXPECT_TRUE(controlsShown());
    EXPECT_TRUE(tester->exists(inside(byKind(ui::kinds::appBar), byText("点播"))));
    EXPECT_EQ(loadings(), (std::vector<std::string>{"加载中..."}));
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

struct ListCase {
    const char* name;
    int argumentMp4;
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

INSTANTIATE_TEST_SUITE_P(Table, PlayerList,
                         ::testing::Values(ListCase{"VideoAnswerAudioRow", 0, 1, kVideos},
                                           ListCase{"AudioAnswerVideoRow", 1, 0, kAudios},
                                           ListCase{"OtherValueIsAudio", 1, 2, kAudios},
                                           ListCase{"NoValueIsAudio", 1, nullptr, kAudios}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, AChosenEpisodeJumpsToThePositionOfItsAnswer) {
    answers[kSeries] = reply(answer(0, "<p>总述</p>"));
    answers[std::string(kSeries) + "/60013"] = reply(answer(2, "<p>第三集讲记</p>"));
    openPlayer();
    tester->tap(byKey("chooseEpisode"));
    tester->settle();
    EXPECT_EQ(tester->textsIn(byKey("episodeChooser")), (std::vector<std::string>{"第一集", "第二集", "第三集"}));
    tester->tap(byText("第三集"));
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
    testing_support::waitUntil([&] { return launched.size() >= 2; });
    EXPECT_EQ(launched, (std::vector<std::string>{kVideos[1], kVideos[2]}));
    EXPECT_EQ(player()->playlist()[1], launched[0]) << "the address downloaded is the one played";
    EXPECT_TRUE(tester->dialogs().isOpen());
    EXPECT_EQ(server.requestCount(), 1) << "a download asks the catalogue nothing";
}

struct OpenFailure {
    const char* name;
    std::function<Response()> answer;
    const char* error;
    friend void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }
};

class PlayerOpenFailure : public PlayerTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(PlayerOpenFailure, PlaysNothingAndShowsNoControls) {
    answers[kSeries] = GetParam().answer();
    openPlayer();
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().error}));
    EXPECT_TRUE(player()->opened().empty());
    EXPECT_FALSE(controlsShown());
    EXPECT_EQ(document(), "");
    EXPECT_FALSE(state()->loaded);
    EXPECT_FALSE(overlayLeftUp());
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerOpenFailure,
    ::testing::Values(
        OpenFailure{"Refused", [] { return Response::status(500, "Internal Server Error"); }, "网路或数据服务器异常"},
        OpenFailure{"Dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
        OpenFailure{"NotJson", [] { return Response::text("busy", 200, "OK"); }, "数据解析异常"},
        // A JSON string under a server's "id" fails the read (the recommended server's "id" is text).
        OpenFailure{"WrongType",
                    [] { return reply(answer(0, "<p>x</p>", {{"vodServers", {{{"id", "1"}}}}})); }, "数据解析异常"},
        OpenFailure{"NoChosenList",
                    [] { Json a = answer(0, "<p>x</p>"); a["jiangtanginfo"].erase("mp4list"); return reply(a); },
                    "数据解析异常"},
        OpenFailure{"EmptyChosenList", [] { return reply(answer(0, "<p>x</p>", {{"mp4list", Json::array()}})); },
                    "数据解析异常"},
        OpenFailure{"IndexPastTheList", [] { return reply(answer(3, "<p>x</p>")); }, "数据解析异常"},
        OpenFailure{"NegativeIndex", [] { return reply(answer(-1, "<p>x</p>")); }, "数据解析异常"},
        OpenFailure{"NoIndex",
                    [] { Json a = answer(0, "<p>x</p>"); a["jiangtanginfo"].erase("playlistindex"); return reply(a); },
                    "数据解析异常"},
        OpenFailure{"NoServer",
                    [] { Json a = answer(0, "<p>x</p>"); a.erase("bestserverinfo"); return reply(a); }, "数据解析异常"},
        // "https://" + "" + "/video/1.mp4" has no host.
        OpenFailure{"EmptyDomain",
                    [] { Json a = answer(0, "<p>x</p>"); a["bestserverinfo"]["domain"] = ""; return reply(a); },
                    "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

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
