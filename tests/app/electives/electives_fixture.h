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
using page_test::reply;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byText;

// A course's content: its number `sn`, its `title` and its `teacher`.
Json content(const std::string& sn, const std::string& title, const std::string& teacher);

// A course open for choice.
Json offered(int id, const std::string& title, Json compulsory = 0, Json remark = "每周一讲");

// A course the student has chosen: `id` is the record of the choice, `curricula` the offered course.
Json chosen(int id, int curricula, const std::string& title);

// The whole answer; its "code" is not read by the pages.
Json electiveAnswer(Json curricula, Json hasCurricula, int code = 200);

class ElectiveTest : public page_test::PageTest {
  protected:
    // Defined in electives_fixture.cpp, with the replies' first values: they are costly to compile.
    ElectiveTest();
    ~ElectiveTest() override;

    void SetUp() override;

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
