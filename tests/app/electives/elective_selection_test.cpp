// The elective course selection page: the courses open for choice with their lines, ticking, what
// the save sends and shows, and the failures of the list and of the save.

#include "electives_fixture.h"
#include "pages/elective/index/state.h"

#include <functional>

namespace {

using namespace electives_test;

class SelectionTest : public ElectiveTest {
  protected:
    void openSelection(const Json& answer) { openWith("elective_index_page", answer); }
    void openSelection() { openWith("elective_index_page"); }

    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }

    std::shared_ptr<ElectiveState> state() { return topState<ElectiveState>(); }
    std::vector<std::string> rowIds() {
        std::vector<std::string> ids;
        if (state()->list)
            for (const auto& row : *state()->list) ids.push_back(row->id);
        return ids;
    }
    std::vector<bool> ticks() {
        std::vector<bool> out;
        if (state()->list)
            for (const auto& row : *state()->list) out.push_back(row->checked);
        return out;
    }
    // The body of the last save.
    Json postedBody() {
        Request post;
        for (const Request& r : requestsTo("/api/auth/electivecourse"))
            if (r.method == "POST") post = r;
        return Json::parse(post.body.toStdString());
    }

    Json twoCourses = electiveAnswer(Json::array({offered(7, "书法欣赏"), offered(12, "古琴入门")}),
                                     Json::array({chosen(51, 32, "茶道")}));
};

TEST_F(SelectionTest, ListsTheCoursesOpenForChoiceWithTheirLines) {
    // The list's own "code" is not looked at.
    openSelection(
        electiveAnswer(Json::array({offered(7, "书法欣赏", 1, "需自备毛笔"), offered(12, "古琴入门")}),
                       Json::array({chosen(51, 32, "茶道")}), 422));

    const Request get = only();
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.target, "/api/auth/electivecourse");
    EXPECT_EQ(get.header("authorization"), "Bearer old-token");
    EXPECT_TRUE(tester->exists(byText("可选课程")));
    EXPECT_TRUE(tester->exists(byText("已选课程")));
    EXPECT_EQ(tester->textsIn(byKey("row7")),
              (std::vector<std::string>{"编号:XX7", "课程:书法欣赏", "授课教师:周老师", "修别:必修",
                                        "需自备毛笔"}));
    EXPECT_EQ(
        tester->textsIn(byKey("row12")),
        (std::vector<std::string>{"编号:XX12", "课程:古琴入门", "授课教师:周老师", "修别:选修", "每周一讲"}));
    EXPECT_FALSE(tester->exists(byText("课程:茶道"))) << "the chosen courses belong to the other page";
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    EXPECT_EQ(busyTexts(), (std::vector<std::string>{"加载中..."}));
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(SelectionTest, OnlyCompulsoryOneIsCompulsory) {
    Json withoutValue = offered(4, "d");
    withoutValue.erase("compulsory");
    openSelection(electiveAnswer(Json::array({offered(1, "a", 1), offered(2, "b", 0), offered(3, "c", 2),
                                              withoutValue, offered(5, "e", nullptr)}),
                                 Json::array()));
    std::vector<std::string> labels;
    for (const auto& row : *state()->list) labels.push_back(row->compulsoryLabel);
    EXPECT_EQ(labels, (std::vector<std::string>{"必修", "选修", "选修", "选修", "选修"}));
    EXPECT_EQ(tester->count(byText("修别:必修")), 1);
}

TEST_F(SelectionTest, AbsentLinesShowOnlyTheirLabels) {
    Json course = offered(9, "x", 0, nullptr);
    for (const char* key : {"sn", "title", "teacher"}) course["course_data"].erase(key);
    openSelection(electiveAnswer(Json::array({course}), Json::array()));
    EXPECT_EQ(tester->textsIn(byKey("row9")),
              (std::vector<std::string>{"编号:", "课程:", "授课教师:", "修别:选修", ""}));
}

TEST_F(SelectionTest, TickingFlipsOnlyThatRowAndSendsNothing) {
    openSelection(twoCourses);
    tester->tap(byKey("row12"));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
    tester->tap(byKey("check7"));
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true}));
    tester->tap(byKey("check12"));
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(server.requestCount(), 1);
}

struct SaveCase {
    const char* name;
    std::vector<const char*> tapped;  // rows ticked before saving, in tap order
    Json sent;
    friend void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }
};

class SelectionSave : public SelectionTest, public ::testing::WithParamInterface<SaveCase> {};

// The save posts the ticked ids in list order, shows "提交成功" and loads the list again, which
// clears every tick.
TEST_P(SelectionSave, PostsTheTickedIdsAndReloads) {
    openSelection(twoCourses);
    for (const char* row : GetParam().tapped) tester->tap(byKey(row));
    save(3);

    const Request post = requestsTo("/api/auth/electivecourse")[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("content-type"), "application/json");
    EXPECT_EQ(post.header("authorization"), "Bearer old-token");
    EXPECT_EQ(postedBody(), (Json{{"course", GetParam().sent}}));
    EXPECT_EQ(requestsTo("/api/auth/electivecourse").last().method, "GET");
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(busyTexts(), (std::vector<std::string>{"加载中...", "提交中...", "加载中..."}));
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(overlayLeftUp());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelectionSave,
    ::testing::Values(SaveCase{"InListOrder", {"row12", "row7"}, Json::array({"7", "12"})},
                      SaveCase{"NothingTicked", {}, Json::array()},
                      SaveCase{"TickedTwiceIsNotSent", {"row7", "row7", "row12"}, Json::array({"12"})}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    std::function<Response()> reply;
    const char* shown;
    friend void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
};

class SelectionSaveFailure : public SelectionTest, public ::testing::WithParamInterface<Failure> {};

// The ticks stay, nothing is loaded again, and the student can save once more.
TEST_P(SelectionSaveFailure, ShowsItsTextAndKeepsTheTicks) {
    saved = GetParam().reply();
    openSelection(twoCourses);
    tester->tap(byKey("row12"));
    save(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_TRUE(infos().empty());
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(overlayLeftUp());

    saved = reply({{"code", 200}});
    save(4);
    EXPECT_EQ(postedBody(), (Json{{"course", {"12"}}}));
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
}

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

Json withCurricula(Json curricula) {
    Json answer = electiveAnswer(Json::array(), Json::array());
    answer["data"]["curricula"] = std::move(curricula);
    return answer;
}

class SelectionLoadFailure : public SelectionTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(SelectionLoadFailure, ShowsItsTextAndNoRows) {
    loaded = GetParam().reply();
    openSelection();
    EXPECT_FALSE(state()->list);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
    EXPECT_TRUE(tester->exists(byText("已选课程"))) << "the page stays usable";
}

Json courseWithout(const char* key) {
    Json course = offered(7, "a");
    course.erase(key);
    return Json::array({course});
}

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
    loaded = Response::status(503, "Service Unavailable");
    save(3);
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    EXPECT_EQ(errors(), (std::vector<std::string>{"网路或数据服务器异常"}));
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"7", "12"}));
    EXPECT_FALSE(overlayLeftUp());
}

// "已选课程" opens the chosen courses; coming back after a withdrawal there leaves this page's rows
// and ticks as they were.
TEST_F(SelectionTest, TheChosenCoursesOpenAboveAndReturningDoesNotReload) {
    openSelection(twoCourses);
    tester->tap(byKey("row12"));
    tester->tap(byKey("chosen"));
    settleRequests(2);
    EXPECT_EQ(tester->navigator().stack().size(), 2u);
    EXPECT_TRUE(tester->exists(byText("课程:茶道")));

    loaded = reply(electiveAnswer(
        Json::array({offered(7, "书法欣赏"), offered(12, "古琴入门"), offered(32, "茶道")}), Json::array()));
    tester->tap(byKey("delete51"));
    tester->settle();
    tester->dialogs().answer(ui::Value("yes"));
    settleRequests(4);
    EXPECT_FALSE(tester->exists(byText("课程:茶道")));
    tester->back();
    tester->settle();

    EXPECT_EQ(tester->navigator().stack().size(), 1u);
    EXPECT_EQ(loads, 3) << "only the withdrawal page loaded again";
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"7", "12"}));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
}

// A second press while the save is on its way sends nothing more.
TEST_F(SelectionTest, ASecondPressWhileSavingSendsNothing) {
    openSelection(twoCourses);
    saved = reply({{"code", 200}}).withHeaderDelay(std::chrono::milliseconds(300));
    tester->tap(byKey("save"));
    tester->settle();
    tester->tap(byKey("save"));
    settleRequests(3);
    EXPECT_EQ(requestsTo("/api/auth/electivecourse").size(), 3);
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
}

}  // namespace
