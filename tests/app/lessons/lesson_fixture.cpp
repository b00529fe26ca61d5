// The college service's course replies for the course pages' tests, built once here: nested JSON
// literals are costly to compile.

#include "lesson_fixture.h"

namespace lesson_test {

Json line(int id) {
    return {{"id", id},
            {"host", "线路" + std::to_string(id)},
            {"attr", "//media.example/line" + std::to_string(id)},
            {"resource_attr", "//media.example/res" + std::to_string(id)}};
}

// Content 12, episode 2 gives id 1202 and the address "/c12/ep2.mp4", which has no host: the pages
// put a line's address before it. Ids stay distinct between contents only while `ep` is below 100.
Json medium(int content, int ep) {
    return {{"id", content * 100 + ep},
            {"course_data", content},
            {"ep", ep},
            {"attr", "/c" + std::to_string(content) + "/ep" + std::to_string(ep) + ".mp4"}};
}

// The episode comes from the last two digits: 1203 gives episode 3 and "/c12/ep3.mp4". The id is
// then overwritten with `id`, which changes nothing for 1201 to 1299; outside that range the id no
// longer matches the content.
Json mediumReply(int id, Json lecture) {
    Json current = medium(12, id % 100);
    current["id"] = id;
    current["lecture"] = std::move(lecture);
    return {{"code", 200}, {"data", {{"curriculamedia", current}, {"hostid", 1}, {"host", line(1)}}}};
}

// The id is the episode number, so two materials of one episode share it.
Json resource(int content, int ep, const std::string& type, Json attr) {
    return {{"id", ep}, {"course_data", content}, {"media", content * 100 + ep},
            {"ep", ep}, {"type", type},           {"attr", std::move(attr)}};
}

// `id` serves as the record, curricula and course id alike. Zero episodes give an empty media
// array, and `doneEp` is either null or marks such as "7_1;7_3".
Json unit(int id, int content, int episodes, Json doneEp) {
    Json medias = Json::array();
    for (int ep = 1; ep <= episodes; ++ep) medias.push_back(medium(content, ep));
    return {{"id", id},
            {"student", 17},
            {"curricula", id},
            {"done_ep", std::move(doneEp)},
            {"course_data_id", content},
            {"course",
             {{"id", id},
              {"course_data", content},
              {"remark", "每周二晚七点直播"},
              {"coursedata",
               {{"id", content},
                {"sn", "JC" + std::to_string(content)},
                {"title", "课程" + std::to_string(content)},
                {"get_medias", std::move(medias)},
                {"resources", Json::array()}}}}}};
}

Json classroom(Json units, int host) {
    return {{"code", 200},
            {"message", "OK"},
            {"data",
             {{"user", {{"id", 17}, {"name", "释明心"}, {"this_curriculas", std::move(units)}}},
              {"host", host},
              {"host_attr", line(host)},
              {"hosts", Json::array({line(1), line(2)})}}}};
}

Json unitReply(Json unitJson) {
    return {{"code", 200}, {"data", {{"studentcurricula", std::move(unitJson)}}}};
}

}  // namespace lesson_test
