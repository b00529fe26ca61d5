// The elective course selection page: the courses open for choice with their lines, ticking, what
// the save sends and shows, and the chosen courses opened above (elective_selection_failures_test.cpp
// has the failures of the list and of the save).

#include "elective_selection_fixture.h"

#include "run_task.h"

#include <algorithm>
#include <memory>

namespace {

using namespace electives_test;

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

// The list loads again once "提交成功" has gone, also when a tap takes it away (a tap that opens
// nothing beneath it). "已选课程" opened while that load runs shows its own "加载中...", which the end
// of the load beneath leaves up until the chosen courses have come.
TEST_F(SelectionTest, TheReloadBeneathLeavesTheOverlayOfTheChosenCoursesUp) {
    openSelection(twoCourses);
    tester->overlay().autoComplete = false;
    tester->tap(byKey("row7"));
    save(2);
    ASSERT_EQ(tester->overlay().current()->text, "提交成功");

    const auto reloadGate = std::make_shared<loopback_http::ReplyGate>();
    loaded = reply(twoCourses).heldBy(reloadGate);
    EXPECT_FALSE(tester->tap(byKey("chosen"))) << "the message takes the tap";
    ASSERT_TRUE(server.waitForRequests(3)) << "the list loads again";
    EXPECT_EQ(tester->navigator().stack().size(), 1u) << "the tap opened nothing";
    tester->overlay().autoComplete = true;

    const auto chosenGate = std::make_shared<loopback_http::ReplyGate>();
    loaded = reply(twoCourses).heldBy(chosenGate);
    tester->tap(byKey("chosen"));
    ASSERT_TRUE(server.waitForRequests(4));
    EXPECT_EQ(tester->navigator().stack().size(), 2u);

    const auto ended = [this] { return std::ranges::count(tester->overlay().events(), Overlay::Kind::dismissed,
                                                          &Overlay::Event::kind); };
    const auto endedBefore = ended();
    reloadGate->open();
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return ended() > endedBefore;
    })) << "the reload beneath ended";
    EXPECT_TRUE(overlayLeftUp()) << "the chosen courses are still loading";

    chosenGate->open();
    settleRequests(4);
    EXPECT_TRUE(tester->exists(byText("课程:茶道")));
    tester->back();
    tester->settle();
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false})) << "the list beneath was loaded again";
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
