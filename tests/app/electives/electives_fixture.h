#pragma once

// The elective course pages' tests: the elective-course answer of the college service built from
// a few courses, and the answers the save and the withdrawal get.

#include "page_test.h"

#include <string>
#include <vector>

namespace electives_test {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byText;

inline Response reply(const Json& body) {
    return Response::json(QByteArray::fromStdString(body.dump()));
}

inline Json content(const std::string& sn, const std::string& title, const std::string& teacher) {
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

// A course open for choice.
inline Json offered(int id, const std::string& title, Json compulsory = 0, Json remark = "每周一讲") {
    return {{"id", id},
            {"level", 2},
            {"course_data", content("XX" + std::to_string(id), title, "周老师")},
            {"report", 0},
            {"compulsory", std::move(compulsory)},
            {"remark", std::move(remark)},
            {"created_at", "2026-08-20"},
            {"updated_at", "2026-08-20"}};
}

// A course the student has chosen: `id` is the record of the choice, `curricula` the offered course.
inline Json chosen(int id, int curricula, const std::string& title) {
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

// The whole answer; its "code" is not read by the pages.
inline Json electiveAnswer(Json curricula, Json hasCurricula, int code = 200) {
    return {{"code", code},
            {"message", "OK"},
            {"data",
             {{"user", {{"id", 17}, {"name", "释明心"}, {"this_curriculas", Json::array()}}},
              {"config", {{"id", 1}, {"title", "2026 秋季选课"}, {"config", 1}}},
              {"curricula", std::move(curricula)},
              {"has_curricula", std::move(hasCurricula)},
              {"tips", "最多三门"}}}};
}

class ElectiveTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        server.route("GET", "/api/auth/electivecourse", [this](const Request&) {
            ++loads;
            return loaded;
        });
        server.route("POST", "/api/auth/electivecourse", [this](const Request&) { return saved; });
        server.route("DELETE", "/api/auth/electivecourse/{id}", [this](const Request&) { return deleted; });
    }

    // Opens `route` as the signed-in student with `answer` as the list, and waits for it.
    void openWith(const std::string& route, const Json& answer) {
        loaded = reply(answer);
        openWith(route);
    }
    void openWith(const std::string& route) {
        signIn();
        openRoute(route);
        settleRequests(1);
    }

    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    std::vector<std::string> infos() { return tester->overlay().texts(Overlay::Kind::info); }
    std::vector<std::string> busyTexts() { return tester->overlay().texts(Overlay::Kind::loading); }
    bool overlayLeftUp() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }

    Response loaded = Response::notFound();
    Response saved = reply({{"code", 200}, {"message", "选课成功"}});
    Response deleted = reply({{"code", 200}, {"message", "退选成功"}});
    int loads = 0;
};

}  // namespace electives_test
