// The elective course selection page's failures: a save the service refuses or that fails, a list
// that cannot be loaded or read, and a reload after a save that fails.

#include "elective_selection_fixture.h"

#include <functional>

namespace {

using namespace electives_test;

using Failure = page_test::ReplyFailure;

class SelectionSaveFailure : public SelectionTest, public ::testing::WithParamInterface<Failure> {};

// The ticks stay, nothing is loaded again, and the student can save once more.
TEST_P(SelectionSaveFailure, ShowsItsTextAndKeepsTheTicks) {
    // The answer to the save is put in place before the page opens; the opening itself still gets
    // a good list.
    saved = GetParam().reply();
    openSelection(twoCourses);
    tester->tap(byKey("row12"));
    // The number counts the requests since the test began: the opening's load and the save. A
    // failed save asks for no reload, which `loads` confirms below.
    save(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_TRUE(infos().empty());
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(overlayLeftUp());

    saved = reply({{"code", 200}});
    // Four by now: the load, the failed save, this save and the reload that follows a success. No
    // row is tapped in between, so the "12" posted below can only come from the tick that was
    // kept.
    save(4);
    EXPECT_EQ(postedBody(), (Json{{"course", {"12"}}}));
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
}

// Three texts for three kinds of failure: a readable reply whose code is not 200 or is absent, a
// request that failed, and a body that is not an object. The service's own "message" is not what
// is shown. A status of 200 with a reason other than "OK" counts as a failed request, even though
// its body says 200.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectionSaveFailure,
    ::testing::Values(Failure{"CodeNot200",
                              [] {
                                  return reply({{"code", 422}, {"message", "每学期最多选择三门选修课"}});
                              },
                              "提交失败"},
                      Failure{"NoCode",
                              [] {
                                  return reply({{"message", "OK"}});
                              },
                              "提交失败"},
                      Failure{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                              "网路或数据服务器异常"},
                      Failure{"StatusTextNotOk",
                              [] { return Response::json(R"({"code":200})", 200, "Fine"); },
                              "网路或数据服务器异常"},
                      Failure{"Dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
                      Failure{"NotAnObject", [] { return Response::json("[]"); }, "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

// Swaps only the list of offered courses in an otherwise complete answer, so that a failure can be
// laid to that list alone.
Json withCurricula(Json curricula) {
    Json answer = electiveAnswer(Json::array(), Json::array());
    answer["data"]["curricula"] = std::move(curricula);
    return answer;
}

class SelectionLoadFailure : public SelectionTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(SelectionLoadFailure, ShowsItsTextAndNoRows) {
    // Has to be set before the page opens, because opening it sends the request.
    loaded = GetParam().reply();
    openSelection();
    // The list is unset, not empty: an answer that could not be read must not look like one
    // without courses.
    EXPECT_FALSE(state()->list);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
    EXPECT_TRUE(tester->exists(byText("已选课程"))) << "the page stays usable";
}

// Returns a whole "curricula" list holding one course that lacks `key`, ready to be handed to
// withCurricula.
Json courseWithout(const char* key) {
    Json course = offered(7, "a");
    course.erase(key);
    return Json::array({course});
}

// A single unreadable course fails the whole load. Kinds are checked strictly: "compulsory" as the
// text "1" and "course_data" as a number both end in the parsing text, not in a row with gaps.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectionLoadFailure,
    ::testing::Values(
        Failure{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                "网路或数据服务器异常"},
        Failure{"Dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
        Failure{"NotAnObject", [] { return Response::json("[1]"); }, "数据解析异常"},
        Failure{"NoData",
                [] {
                    return reply({{"code", 200}});
                },
                "数据解析异常"},
        Failure{"NoCurricula",
                [] {
                    return reply({{"code", 200}, {"data", {{"tips", "x"}}}});
                },
                "数据解析异常"},
        Failure{"NullCourse", [] { return reply(withCurricula(Json::array({nullptr}))); }, "数据解析异常"},
        Failure{"CourseWithoutContent", [] { return reply(withCurricula(courseWithout("course_data"))); },
                "数据解析异常"},
        Failure{"CompulsoryAsText", [] { return reply(withCurricula(Json::array({offered(7, "a", "1")}))); },
                "数据解析异常"},
        Failure{"ContentAsNumber",
                [] {
                    Json course = offered(7, "a");
                    course["course_data"] = 40;
                    return reply(withCurricula(Json::array({course})));
                },
                "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

// A reload that fails after a save leaves the rows on screen as they were.
TEST_F(SelectionTest, AFailedReloadKeepsTheRows) {
    openSelection(twoCourses);
    tester->tap(byKey("row7"));
    // Set only after the opening, so the first load succeeds and the 503 meets the reload.
    loaded = Response::status(503, "Service Unavailable");
    // The load, the save and the failing reload.
    save(3);
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    // The save itself went through, so its success text is shown as well; the error belongs to the
    // reload alone.
    EXPECT_EQ(errors(), (std::vector<std::string>{"网路或数据服务器异常"}));
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"7", "12"}));
    EXPECT_FALSE(overlayLeftUp());
}

}  // namespace
