// The catalogue's answers for the series player's tests and the player's fixture, built once
// here: nested JSON literals are costly to compile.

#include "player_fixture.h"

#include "pages/lecture/play/state.h"
#include "ui/core/html_tester.h"

namespace lecture_test {

const std::vector<std::string> kVideos = {"https://media.example/video/1.mp4",
                                          "https://media.example/video/2.mp4",
                                          "https://media.example/video/3.mp4"};
const std::vector<std::string> kAudios = {"https://media.example/audio/1.mp4",
                                          "https://media.example/audio/2.mp4",
                                          "https://media.example/audio/3.mp4"};

// "02" and 37 reappear in the path kSeries. The voice must be present as a string, even an empty
// one, or the page asks for nothing.
const ui::Args kVideoSeries{
    {"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", 1}, {"voice", ""}, {"numbers", 5001}};

Json episode(int id, const std::string& title, const std::string& file) {
    return {{"id", id},
            {"category", "mp4"},
            {"mediatype", "video"},
            {"itemid", std::to_string(id)},
            {"itemidparent", "02"},
            {"itemidchild", 37},
            {"itemidchildren", 1},
            {"voice", ""},
            {"mediapath", "/m"},
            {"poster", ""},
            {"fileHttpUrl", file},
            {"mediatime", "00:10:00"},
            {"titleshow", title},
            {"titlefull", title},
            {"title", title}};
}

// Both lists share ids and titles and differ only in the file path. Position is what playlistindex
// counts: 60012 stands at index 1.
Json episodes(const std::string& prefix) {
    return {episode(60011, "第一集", "/" + prefix + "/1.mp4"),
            episode(60012, "第二集", "/" + prefix + "/2.mp4"),
            episode(60013, "第三集", "/" + prefix + "/3.mp4")};
}

Json answer(int index, const std::string& doc, Json change) {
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
    // Replaces whole members without merging: a "doc" holding only a title loses its
    // "jingwencontent". Members cannot be removed this way, so tests erase them afterwards.
    body["jiangtanginfo"].update(change);
    return body;
}

PlayerTest::PlayerTest() = default;
PlayerTest::~PlayerTest() = default;

void PlayerTest::SetUp() {
    LectureTest::SetUp();
    // Set after the base SetUp, which would otherwise overwrite it with its 404 handler. The map
    // is read at each request, so tests may fill it until the page asks.
    server.setHandler([this](const Request& r) {
        const auto found = answers.find(r.path().toStdString());
        return found == answers.end() ? Response::status(404, "Not Found") : found->second;
    });
}

std::shared_ptr<VideoPlayState> PlayerTest::state() {
    return topState<VideoPlayState>();
}

std::string PlayerTest::document() {
    return tester->exists(byKey("document")) ? ui::test::htmlOf(*tester, byKey("document")) : "";
}

bool PlayerTest::controlsShown() {
    return tester->exists(byText("选集")) && tester->exists(byText("下载"));
}

}  // namespace lecture_test
