// The series player's first answer when it cannot be opened: refused, dropped, not JSON, each part
// of the series it needs missing or wrong, its document missing; and a series opened without its
// voice or its parent.

#include "pages/lecture/play/state.h"

#include "player_fixture.h"

#include <optional>

namespace lecture_test {
namespace {

struct OpenFailure {
    const char* name;
    std::function<Response()> answer;
    const char* error;
    bool plays = false;  // the playlist was opened before the fault showed
    bool asks = true;    // the series was asked for
    ui::Args args = kVideoSeries;
    friend void PrintTo(const OpenFailure& c, std::ostream* os) { *os << c.name; }
};

ui::Args withVoice(ui::Value voice) {
    ui::Args args = kVideoSeries;
    args["voice"] = std::move(voice);
    return args;
}

ui::Args withoutVoice() {
    ui::Args args = kVideoSeries;
    args.erase("voice");
    return args;
}

// A catalogue row without "menuidparent" hands on none, or an empty one.
ui::Args withParent(std::optional<std::string> parent) {
    ui::Args args = kVideoSeries;
    if (parent)
        args["menuidparent"] = *parent;
    else
        args.erase("menuidparent");
    return args;
}

// The series with `doc` as its "doc"; none: without one.
Response withDoc(std::optional<Json> doc) {
    Json a = answer(0, "");
    if (doc) {
        a["jiangtanginfo"]["doc"] = std::move(*doc);
    } else {
        a["jiangtanginfo"].erase("doc");
    }
    return reply(a);
}

class PlayerOpenFailure : public PlayerTest, public ::testing::WithParamInterface<OpenFailure> {};

// Neither the controls nor a document appear. A series answered without its "doc" plays before
// the fault shows; one opened without its "voice" is not asked for.
TEST_P(PlayerOpenFailure, ShowsNoControlsAndNoDocument) {
    answers[kSeries] = GetParam().answer();
    openRoute("video_play_page", GetParam().args);
    testing_support::waitUntil([&] {
        tester->settle();
        return !errors().empty() && !overlayLeftUp();
    });
    tester->settle();
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().error}));
    if (GetParam().asks) {
        EXPECT_EQ(targets(), (std::vector<std::string>{kSeries}));
    } else {
        EXPECT_TRUE(targets().empty());
    }
    if (GetParam().plays) {
        EXPECT_EQ(player()->opened(), (std::vector<std::vector<std::string>>{kVideos}));
    } else {
        EXPECT_TRUE(player()->opened().empty());
    }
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
                    "数据解析异常"},
        OpenFailure{"NoDoc", [] { return withDoc(std::nullopt); }, "数据解析异常", true},
        OpenFailure{"NullDoc", [] { return withDoc(Json(nullptr)); }, "数据解析异常", true},
        OpenFailure{"NoVoice", [] { return reply(answer(0, "<p>x</p>")); }, "数据解析异常", false, false, withoutVoice()},
        OpenFailure{"NullVoice", [] { return reply(answer(0, "<p>x</p>")); }, "数据解析异常", false, false,
                    withVoice(ui::Value())},
        OpenFailure{"VoiceOfAnotherType", [] { return reply(answer(0, "<p>x</p>")); }, "数据解析异常", false, false,
                    withVoice(std::int64_t{0})},
        // "v2/medias//37/0" is no series of it.
        OpenFailure{"NoParent", [] { return reply(answer(0, "<p>x</p>")); }, "数据解析异常", false, false,
                    withParent(std::nullopt)},
        OpenFailure{"EmptyParent", [] { return reply(answer(0, "<p>x</p>")); }, "数据解析异常", false, false,
                    withParent("")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lecture_test
