// The episode player: what it plays and shows, the neighbouring media, a medium it cannot play,
// and what closing leaves (the wake lock, the preference under the shown medium, the disposed
// player).

#include "lesson_fixture.h"
#include "pages/lesson/play/state.h"
#include "ui/core/html_tester.h"
#include "utils/lesson_media.h"

namespace {

using namespace lesson_test;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

class PlayerTest : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        // Looks the id up at each request, so a test can add a reply after the player is open. An
        // id without a reply gets a 404, which some tests use as their failure.
        server.route("GET", "/api/auth/classroom/{id}", [this](const Request& r) {
            const auto found = replies.find(r.param("id").toInt());
            return found == replies.end() ? Response::status(404, "Not Found") : found->second;
        });
        server.setHandler([](const Request&) { return Response::status(404, "Not Found"); });
    }

    // Opens the player on medium 1202 as the course list's chooser does; `requests` the server
    // must have received by then.
    void openPlayer() {
        pushPlayer();
        settleRequests(1);
        // The first request shows no overlay: wait for its answer to be played or refused.
        testing_support::waitUntil([&] {
            tester->settle();
            // Either the medium has reached the state, or an overlay event such as the error text
            // says that it was refused. Waiting for the medium alone would run to the timeout on a
            // failed load.
            return state()->curriculaMedia || !tester->overlay().events().empty();
        });
    }
    // A page beneath, as the course list is; the player is pushed above it.
    void pushPlayer() {
        standInPlaceholder("lesson_index_page");
        signIn();
        openRoute("lesson_index_page");
        pushed.emplace(tester->navigator().pushNamed("lesson_play_page", {{"media", media}}));
    }

    // Disposal is not finished when pop returns, so this waits for it. Checks on the wake lock and
    // the preference belong after this call.
    void closePlayer() {
        tester->navigator().pop();
        testing_support::waitUntil([&] {
            tester->settle();
            return player()->isDisposed();
        });
    }

    // The first player the service handed out, which is the page's own. It stays readable after
    // the page has closed, as the disposal checks need.
    std::shared_ptr<platform::media::FakePlayer> player() { return players.player(0); }
    std::shared_ptr<PlayPageState> state() { return topState<PlayPageState>(); }
    std::string lecture() { return ui::test::htmlOf(*tester, byKind(ui::kinds::html)); }
    // Keeps the order of arrival and any repeats, so a test can tell one request from two for the
    // same medium.
    std::vector<QByteArray> mediumRequests() {
        std::vector<QByteArray> out;
        for (const Request& r : server.requests())
            if (r.path().startsWith("/api/auth/classroom/")) out.push_back(r.target);
        return out;
    }

    // What the course list hands over: "attr" is the full address of the starting episode, and
    // "media_attr" is the line's base, before which the neighbours' own addresses are put. A test
    // may change the map, but only before the player is pushed.
    ui::ValueMap media{{"attr", "https://media.example/line1/c12/ep2.mp4"},
                             {"media_attr", "https://media.example/line1"},
                             {"curricula", 5},
                             {"mediaId", 1202},
                             {"subtitle", "课程12"},
                             {"title", "第2集"},
                             {"checked", false},
                             {"hostId", 1}};
    std::map<int, Response> replies;
    std::optional<QCoro::Task<ui::Value>> pushed;  // the opener's wait for the player's result
};

TEST_F(PlayerTest, PlaysTheStartingEpisodeAndShowsItsLecture) {
    replies[1202] = reply(mediumReply(1202, "<h3>第二讲</h3><p>发心</p>"));
    openPlayer();

    EXPECT_EQ(mediumRequests(), (std::vector<QByteArray>{"/api/auth/classroom/1202"}));
    EXPECT_EQ(server.requests().last().header("authorization"), "Bearer old-token");
    ASSERT_TRUE(player());
    EXPECT_EQ(player()->videoSize(), (platform::media::VideoSize{640, 360}));
    // Each opening is recorded as a playlist, hence the nested vectors: one opening with one
    // address.
    EXPECT_EQ(player()->opened(),
              (std::vector<std::vector<std::string>>{{"https://media.example/line1/c12/ep2.mp4"}}));
    EXPECT_EQ(lecture(), "<h3>第二讲</h3><p>发心</p>");
    // Taken once on opening. The release is added to the same record only when the page closes, so
    // its order can be checked too.
    EXPECT_EQ(wake.calls, (std::vector<bool>{true}));
    EXPECT_TRUE(tester->overlay().events().empty()) << "the first request shows no overlay";
}

TEST_F(PlayerTest, ClosingWritesTheShownMediumAndReleasesEverything) {
    replies[1202] = reply(mediumReply(1202, "<p>x</p>"));
    openPlayer();
    closePlayer();
    // The key is the medium id as text. A stored 0 differs from a missing key, which gives no
    // value.
    EXPECT_EQ(prefs->getInt("1202"), 0);
    EXPECT_EQ(wake.calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(player()->isDisposed());
}

TEST_F(PlayerTest, ClosingBeforeTheFirstAnswerWritesTheStartingMedium) {
    // The delay keeps the answer back while the page closes. The reply is a good one, so the
    // player would have opened it had the page stayed.
    replies[1202] = reply(mediumReply(1202, "<p>x</p>")).withHeaderDelay(std::chrono::milliseconds(400));
    // Not openPlayer, which would wait for the answer that this test must not see.
    pushPlayer();
    testing_support::waitUntil([&] { return server.requestCount() >= 1; });
    closePlayer();
    // With no answer to take an id from, the page falls back on the id it was opened with.
    EXPECT_EQ(prefs->getInt("1202"), 0);
    EXPECT_TRUE(player()->opened().empty());
}

TEST_F(PlayerTest, AFailedFirstRequestPlaysNothingButTheButtonsStillWork) {
    // No reply is set for 1202, so the load gets a 404.
    openPlayer();
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::error), (std::vector<std::string>{"数据加载失败了..."}));
    EXPECT_TRUE(player()->opened().empty());
    EXPECT_EQ(lecture(), "");

    // The page still counts from its starting id although that load failed: 1202 + 1 = 1203.
    replies[1203] = reply(mediumReply(1203, "<p>第三集</p>"));
    tester->tap(byKey("next"));
    settleRequests(2);
    EXPECT_EQ(lecture(), "<p>第三集</p>");
}

struct StepCase {
    const char* name;
    const char* button;
    int id;
};

class PlayerStep : public PlayerTest, public ::testing::WithParamInterface<StepCase> {};

// The neighbouring medium id, whatever course it belongs to; it plays from the line's base.
TEST_P(PlayerStep, PlaysTheNeighbouringMedium) {
    // The button moves the id by one and nothing else, so 1202 leads to 1201 or 1203.
    const int id = GetParam().id;
    replies[1202] = reply(mediumReply(1202, "<p>2</p>"));
    replies[id] = reply(mediumReply(id, "<p>neighbour</p>"));
    openPlayer();
    tester->tap(byKey(GetParam().button));
    // The total of the first load and the one for the neighbour.
    settleRequests(2);

    EXPECT_EQ(mediumRequests().back(), "/api/auth/classroom/" + QByteArray::number(id));
    // Only the last opening matters here, since the starting episode was opened before it. For
    // 1203 the file is ep3, as 1203 % 100 = 3, joined to the base in "media_attr".
    EXPECT_EQ(player()->opened().back(),
              (std::vector<std::string>{"https://media.example/line1/c12/ep" + std::to_string(id % 100) + ".mp4"}));
    EXPECT_EQ(state()->mediaId, id);
    EXPECT_EQ(lecture(), "<p>neighbour</p>");
    // The switch shows a loading text, unlike the first load, so it must also be checked that the
    // overlay is gone afterwards.
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), (std::vector<std::string>{"切换中..."}));
    EXPECT_FALSE(overlayLeftUp());

    closePlayer();
    EXPECT_EQ(prefs->getInt(std::to_string(id)), 0) << "the key of the medium shown last";
    // The medium left behind gets no key: the preference is written on closing, not at each
    // switch.
    EXPECT_FALSE(prefs->getInt("1202"));
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerStep,
                         ::testing::Values(StepCase{"Previous", "previous", 1201}, StepCase{"Next", "next", 1203}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, TwoPressesBeforeAnAnswerAskForTheSameMedium) {
    replies[1202] = reply(mediumReply(1202, "<p>2</p>"));
    // Both presses must fall before this answer; the delay makes room for the second one.
    replies[1203] = reply(mediumReply(1203, "<p>3</p>")).withHeaderDelay(std::chrono::milliseconds(200));
    openPlayer();
    tester->tap(byKey("next"));
    tester->tap(byKey("next"));
    // The load and one request for each press. The id moves on only when an answer arrives, so the
    // second press also counts from 1202 and asks for 1203, not 1204.
    settleRequests(3);
    EXPECT_EQ(mediumRequests(), (std::vector<QByteArray>{"/api/auth/classroom/1202", "/api/auth/classroom/1203",
                                                        "/api/auth/classroom/1203"}));
    EXPECT_EQ(state()->mediaId, 1203);
}

using SwitchFailure = page_test::ReplyFailure;

class PlayerSwitchFailure : public PlayerTest, public ::testing::WithParamInterface<SwitchFailure> {};

// The current episode goes on, its id and lecture unchanged.
TEST_P(PlayerSwitchFailure, KeepsTheCurrentEpisode) {
    replies[1202] = reply(mediumReply(1202, "<p>2</p>"));
    replies[1203] = GetParam().reply();
    openPlayer();
    tester->tap(byKey("next"));
    settleRequests(2);
    EXPECT_EQ(state()->mediaId, 1202);
    EXPECT_EQ(lecture(), "<p>2</p>");
    // The one opening is that of the starting episode: a failed switch neither stops it nor opens
    // it again.
    EXPECT_EQ(player()->opened().size(), 1u);
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::error), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
}

// The first two cases bring no usable reply and show the loading text. The others arrive with
// status 200 but lack the medium, give its id as a string or are not an object, and show the
// parsing text.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerSwitchFailure,
    ::testing::Values(
        SwitchFailure{"NotFound", [] { return Response::status(404, "Not Found"); }, "数据加载失败了..."},
        SwitchFailure{"Dropped", [] { return Response::dropBeforeReply(); }, "数据加载失败了..."},
        SwitchFailure{"NoMedium", [] { return Response::json(R"({"code":200,"data":{"hostid":1}})"); }, "数据解析异常"},
        SwitchFailure{"WrongType", [] { return Response::json(R"({"data":{"curriculamedia":{"id":"x"}}})"); },
                      "数据解析异常"},
        SwitchFailure{"NotAnObject", [] { return Response::json("[1]"); }, "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

// The friend PrintTo makes a failing case print its name instead of the raw bytes of the struct.
struct UnplayableCase {
    const char* name;
    const char* attr;     // the starting episode's address
    bool failsOnceOpened;  // the player took it, then could not play it
    friend void PrintTo(const UnplayableCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerUnplayable : public PlayerTest, public ::testing::WithParamInterface<UnplayableCase> {};

// A word over the video, not a black area; the next medium that plays takes it away.
TEST_P(PlayerUnplayable, SaysSoOverTheVideoUntilAnotherMediumPlays) {
    // Must come before openPlayer, which passes the map to the page.
    media["attr"] = std::string(GetParam().attr);
    replies[1202] = reply(mediumReply(1202, "<p>2</p>"));
    replies[1203] = reply(mediumReply(1203, "<p>3</p>"));
    openPlayer();
    const auto unplayable = inside(byKey("unplayable"), byText(app::kUnplayable));
    if (GetParam().failsOnceOpened) {
        // Shows that the word comes from the failure below and is not there from the start.
        EXPECT_FALSE(tester->exists(unplayable));
        player()->failCurrent("loading failed");
        tester->settle();
    }
    // For an address that is refused at once, the word is already up when openPlayer returns.
    EXPECT_TRUE(tester->exists(unplayable));
    EXPECT_EQ(lecture(), "<p>2</p>");
    // A medium that cannot be played is told only over the video; the error overlay is for
    // requests that fail.
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());

    tester->tap(byKey("next"));
    settleRequests(2);
    // Medium 1203 is built on the line's base, so it plays even when the starting address was
    // unusable.
    EXPECT_EQ(player()->playlist(), (std::vector<std::string>{"https://media.example/line1/c12/ep3.mp4"}));
    EXPECT_FALSE(tester->exists(unplayable));
}

// The first address is well formed and fails only inside the player. The other two, a scheme that
// is not for the web and an empty address, never get that far.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerUnplayable,
    ::testing::Values(UnplayableCase{"CannotBePlayed", "https://media.example/line1/c12/ep2.mp4", true},
                      UnplayableCase{"NotAWebAddress", "ftp://media.example/line1/c12/ep2.mp4", false},
                      UnplayableCase{"NoAddress", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, AMediumWithoutLectureShowsAnEmptyText) {
    // The null only fills the argument. The key is erased on the next line, so the page meets a
    // missing lecture rather than a null one.
    Json body = mediumReply(1202, nullptr);
    body["data"]["curriculamedia"].erase("lecture");
    replies[1202] = reply(body);
    openPlayer();
    EXPECT_EQ(lecture(), "");
    // The missing text does not keep the medium from playing.
    EXPECT_EQ(player()->opened().size(), 1u);
}

}  // namespace
