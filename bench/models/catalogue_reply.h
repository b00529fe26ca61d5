#pragma once

// A media catalogue reply of many series, as the catalogue service sends it: for the benchmarks of
// reading it and of sending it.

#include <nlohmann/json.hpp>

#include <string>

namespace bench_data {

// A reply of the category series request ("?per_page=1000"): the series maps under
// "sutables"."data", each with the series record's 44 keys and one category.
inline std::string catalogueReply(int series) {
    using Json = nlohmann::ordered_json;
    Json rows = Json::array();
    for (int i = 0; i < series; ++i) {
        const std::string n = std::to_string(i);
        Json row = Json::object();
        row["id"] = 10000 + i;
        row["menuid"] = "12-" + n;
        row["menuidparent"] = "12";
        row["menuidchild"] = i;
        row["voice"] = "國語";
        row["title"] = "佛學概論 第" + n + "講";
        row["speechmaker"] = "釋道明";
        row["speechdate"] = "2018-05-01";
        row["speechplace"] = "台中講堂";
        row["numbers"] = 24;
        row["numbers_manual"] = 0;
        row["hits"] = 10234 + i;
        row["comments"] = "";
        for (const char* flag : {"txt", "mp3", "wmv", "hiwmv", "mp4", "himp4", "stb", "rmvb", "flv", "avi",
                                 "m2p", "xml", "nlf", "tcf", "vcd", "dvd", "hdtv"})
            row[flag] = i % 2;
        row["logo"] = "/logo/12-" + n + ".png";
        row["image"] = 1;
        row["updatetime"] = "2024-02-02 10:00:00";
        row["updateman"] = "admin";
        row["ispublic"] = 1;
        row["flag"] = 0;
        row["category_TARVO_ID"] = 12;
        row["titlegb"] = "佛学概论 第" + n + "讲";
        row["titlegb_at"] = "";
        row["voices"] = "國語";
        row["titlealt"] = "佛學概論（國語）第" + n + "講";
        row["titlegbalt"] = "佛学概论（国语）第" + n + "讲";
        row["topspeech"] = 0;
        row["new_categories"] =
            Json::array({{{"TARVO_ID", 12},
                          {"isShow", 1},
                          {"TARVO_NAME", "佛學基礎"},
                          {"postAt", "2018-05-01 00:00:00"},
                          {"TARVO_PARENT_ID", 3},
                          {"level", 2},
                          {"tarvoorder", 4},
                          {"pivot", {{"subtable_id", 10000 + i}, {"CategoryNew_id", 12}}}}});
        rows.push_back(std::move(row));
    }
    Json reply = {{"code", 200},
                  {"sutables", {{"current_page", 1}, {"data", std::move(rows)}, {"total", series}}}};
    return reply.dump();
}

}  // namespace bench_data
