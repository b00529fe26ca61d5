// The catalogue's answers for the series player's tests, built once here: nested JSON literals
// are costly to compile.

#include "player_fixture.h"

namespace lecture_test {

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
    body["jiangtanginfo"].update(change);
    return body;
}

}  // namespace lecture_test
