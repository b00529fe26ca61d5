// The elective-course answers and the elective pages' fixture, built once here: nested JSON
// literals are costly to compile.

#include "electives_fixture.h"

namespace electives_test {

// The id is 40 for every course, the same 40 that chosen() gives as "course_data_id", so courses
// differ only in `sn`, `title` and `teacher`.
Json content(const std::string& sn, const std::string& title, const std::string& teacher) {
    return {{"id", 40},
            {"sn", sn},
            {"title", title},
            {"ep", 8},
            {"start_ep", 1},
            {"end_ep", 8},
            {"type", "选修"},
            {"teacher", teacher},
            {"created_at", "2026-08-20"},
            {"updated_at", "2026-08-20"}};
}

// The course number comes from the id: offered(7, ...) carries "XX7". `compulsory` and `remark`
// are Json rather than int and string, so a test can also pass null or a value of another type.
Json offered(int id, const std::string& title, Json compulsory, Json remark) {
    return {{"id", id},
            {"level", 2},
            {"course_data", content("XX" + std::to_string(id), title, "周老师")},
            {"report", 0},
            {"compulsory", std::move(compulsory)},
            {"remark", std::move(remark)},
            {"created_at", "2026-08-20"},
            {"updated_at", "2026-08-20"}};
}

// `curricula` is written to three places that must agree: the record's "curricula", the nested
// course's "id" and the course number. chosen(90, 7, ...) therefore points at the course made by
// offered(7, ...). The teacher differs from the one in offered(), which tells the two kinds of
// course apart on a page.
Json chosen(int id, int curricula, const std::string& title) {
    return {{"id", id},
            {"student", 17},
            {"curricula", curricula},
            {"done", 0},
            {"created_at", "2026-09-05"},
            {"updated_at", "2026-09-05"},
            {"course_data_id", 40},
            {"course_levels_id", 2},
            {"course_data", content("XX" + std::to_string(curricula), title, "吴老师")},
            {"course",
             {{"id", curricula},
              {"level", 2},
              {"course_data", 40},
              {"report", 0},
              {"compulsory", 0},
              {"remark", nullptr},
              {"created_at", "2026-08-20"},
              {"updated_at", "2026-08-20"},
              {"report_maximum", 0}}}};
}

// `code` goes into the body only; it does not set the HTTP status of the reply.
Json electiveAnswer(Json curricula, Json hasCurricula, int code) {
    return {{"code", code},
            {"message", "OK"},
            {"data",
             {{"user", {{"id", 17}, {"name", "释明心"}, {"this_curriculas", Json::array()}}},
              {"config", {{"id", 1}, {"title", "2026 秋季选课"}, {"config", 1}}},
              {"curricula", std::move(curricula)},
              {"has_curricula", std::move(hasCurricula)},
              {"tips", "最多三门"}}}};
}

ElectiveTest::ElectiveTest() = default;
ElectiveTest::~ElectiveTest() = default;

// The handlers capture `this` and read the reply members when a request arrives, so a test may
// replace `loaded`, `saved` or `deleted` at any point before the request it is meant for.
void ElectiveTest::SetUp() {
    PageTest::SetUp();
    server.route("GET", "/api/auth/electivecourse", [this](const Request&) {
        // Counts only the GETs of the list: saving and withdrawing leave it alone, so a second
        // load shows as 2.
        ++loads;
        return loaded;
    });
    server.route("POST", "/api/auth/electivecourse", [this](const Request&) { return saved; });
    server.route("DELETE", "/api/auth/electivecourse/{id}", [this](const Request&) { return deleted; });
}

}  // namespace electives_test
