// The series player's first answer when it cannot be opened: refused, dropped, not JSON, and each
// part of the series it needs missing or wrong.

#include "pages/lecture/play/state.h"

#include "player_fixture.h"

namespace lecture_test {
namespace {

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

}  // namespace
}  // namespace lecture_test
