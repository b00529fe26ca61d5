// The elective course withdrawal page: the chosen courses, the confirmation, what the delete sends
// and shows, and the failures of the list and of the delete.

#include "electives_fixture.h"
#include "pages/elective/diselective/state.h"

#include <functional>

namespace {

using namespace electives_test;

// Opens the page on a given answer, takes a choice through the delete icon and its question, and
// reads the outcome from two sides: the rows in the page's state and the DELETE requests the
// server received.
class WithdrawalTest : public ElectiveTest {
  protected:
    void openWithdrawal(const Json& answer) { openWith("diselective_index_page", answer); }

    // Presses the delete icon of choice `id` and answers the question with `answer`.
    void withdraw(const std::string& id, const std::string& answer) {
        // The icon's key ends in the id of the choice, not of the course: "delete31" for the
        // choice 31 of course 7.
        tester->tap(byKey("delete" + id));
        // Lets the dialog come up before it is looked for.
        tester->settle();
        // A fatal check in a helper ends only the helper. The calling test goes on, so its own
        // checks fail too when no dialog opened.
        ASSERT_TRUE(tester->dialogs().isOpen());
        EXPECT_TRUE(tester->exists(byText("确定要删除吗？")));
        tester->dialogs().answer(ui::Value(answer));
        tester->settle();
    }

    // Gives no ids both for a list that is unset and for one that is empty; tests that care about
    // the difference look at `list` itself.
    std::vector<std::string> rowIds() {
        std::vector<std::string> ids;
        if (const auto& list = topState<DiselectiveState>()->list)
            for (const auto& row : *list) ids.push_back(row->id);
        return ids;
    }
    // Picks the deletes out of all requests by method, so the loads before and after them do not
    // disturb the count.
    QList<Request> deletes() {
        QList<Request> out;
        for (const Request& r : server.requests())
            if (r.method == "DELETE") out << r;
        return out;
    }

    // The withdrawn course is gone from the second answer.
    Json before = electiveAnswer(Json::array({offered(33, "中医")}),
                                 Json::array({chosen(31, 7, "书法欣赏"), chosen(52, 8, "古琴入门")}));
    Json after = electiveAnswer(Json::array({offered(33, "中医")}), Json::array({chosen(52, 8, "古琴入门")}));
};

TEST_F(WithdrawalTest, ListsTheChosenCourses) {
    openWithdrawal(before);
    EXPECT_EQ(only().target, "/api/auth/electivecourse");
    EXPECT_EQ(only().header("authorization"), "Bearer old-token");
    EXPECT_TRUE(tester->exists(byText("已选课程")));
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"31", "52"}));
    // The texts of all rows in one sequence, three lines for each choice. The number shown follows
    // the course (XX7), not the choice's id 31.
    EXPECT_EQ(tester->textsIn(byKey("chosenCourses")),
              (std::vector<std::string>{"编号:XX7", "课程:书法欣赏", "授课教师:吴老师", "编号:XX8",
                                        "课程:古琴入门", "授课教师:吴老师"}));
    EXPECT_FALSE(tester->exists(byText("课程:中医")))
        << "the courses open for choice belong to the other page";
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(WithdrawalTest, AbsentLinesShowOnlyTheirLabels) {
    Json choice = chosen(31, 7, "x");
    // Only members inside "course_data" are removed, which leaves bare labels. Without
    // "course_data" itself the load fails, as the table of load failures has it.
    for (const char* key : {"sn", "title", "teacher"}) choice["course_data"].erase(key);
    openWithdrawal(electiveAnswer(Json::array(), Json::array({choice})));
    EXPECT_EQ(tester->textsIn(byKey("chosenCourses")),
              (std::vector<std::string>{"编号:", "课程:", "授课教师:"}));
}

// Without its "id" the choice cannot be named in a delete: the course is still listed, but offers
// no delete (which could only be refused).
TEST_F(WithdrawalTest, AChoiceWithoutItsIdIsListedWithoutTheDeleteIcon) {
    Json nameless = chosen(40, 9, "太极拳");
    nameless.erase("id");
    openWithdrawal(electiveAnswer(Json::array(), Json::array({nameless, chosen(52, 8, "古琴入门")})));
    // The missing id is read as an empty text, and the row keeps its place in the list.
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"", "52"}));
    EXPECT_TRUE(tester->exists(byText("课程:太极拳")));
    // With an empty id the icon's key would be plain "delete", so this is the key to look for.
    EXPECT_FALSE(tester->exists(byKey("delete")));
    EXPECT_TRUE(tester->exists(byKey("delete52")));
    EXPECT_TRUE(errors().empty());
}

TEST_F(WithdrawalTest, NoChosenCourseShowsAnEmptyListWithoutMessage) {
    openWithdrawal(electiveAnswer(Json::array({offered(33, "中医")}), Json::array()));
    EXPECT_EQ(rowIds(), std::vector<std::string>{});
    // A readable answer without choices sets the list to an empty one, whereas a failed load
    // leaves it unset.
    EXPECT_TRUE(topState<DiselectiveState>()->list.has_value());
    EXPECT_TRUE(errors().empty());
}

// The delete names the record of the choice (31), not the offered course (7), and the list is
// loaded again once "删除成功" has been shown.
TEST_F(WithdrawalTest, AConfirmedDeleteWithdrawsTheChoiceAndReloads) {
    openWithdrawal(before);
    // Changed only after the opening: set earlier, the first load would already lack the choice 31
    // and there would be no icon to press.
    loaded = reply(after);
    withdraw("31", "yes");
    // The load, the delete and the reload.
    settleRequests(3);

    ASSERT_EQ(deletes().size(), 1);
    const Request del = deletes().first();
    EXPECT_EQ(del.target, "/api/auth/electivecourse/31");
    EXPECT_EQ(del.header("authorization"), "Bearer old-token");
    // The delete goes out with the form content type, unlike the selection page's save, which
    // sends JSON.
    EXPECT_EQ(del.header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(busyTexts(), (std::vector<std::string>{"加载中...", "删除中...", "加载中..."}));
    EXPECT_EQ(infos(), (std::vector<std::string>{"删除成功"}));
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"52"}));
    EXPECT_FALSE(tester->exists(byText("课程:书法欣赏")));
    EXPECT_FALSE(overlayLeftUp());
}

// "否", or the dialog closed any other way, sends nothing and leaves the list.
TEST_F(WithdrawalTest, AnythingButYesSendsNothing) {
    openWithdrawal(before);
    // Both answers run on the same page, so the second round also shows that the first left the
    // row and its icon in working order.
    for (const std::string answer : {"no", ""}) {
        SCOPED_TRACE(answer);
        withdraw("31", answer);
        EXPECT_FALSE(tester->dialogs().isOpen());
        EXPECT_TRUE(deletes().isEmpty());
        // Still only the opening's load: neither a delete nor a reload went out.
        EXPECT_EQ(server.requestCount(), 1);
        EXPECT_EQ(rowIds(), (std::vector<std::string>{"31", "52"}));
        EXPECT_EQ(busyTexts(), (std::vector<std::string>{"加载中..."}));
    }
}

// One row of the tables for both the delete's and the load's failures: the reply to give and the
// text the page must show for it.
struct WithdrawalFailure {
    const char* name;
    // A function rather than a ready reply, so that the reply is made when its test runs and not
    // when the table is registered.
    std::function<Response()> reply;
    const char* shown;
    const char* logged;  // what the console says of the cause; "" for nothing
    // Lets GoogleTest print a parameter by its name.
    friend void PrintTo(const WithdrawalFailure& c, std::ostream* os) { *os << c.name; }
};

class WithdrawalDeleteFailure : public WithdrawalTest, public ::testing::WithParamInterface<WithdrawalFailure> {};

// The row stays and can be deleted again.
TEST_P(WithdrawalDeleteFailure, ShowsItsTextAndKeepsTheRow) {
    // Set before the opening, but met only by the delete, since the load takes its answer from
    // `loaded`.
    deleted = GetParam().reply();
    openWithdrawal(before);
    withdraw("31", "yes");
    // The load and the failed delete; no reload follows.
    settleRequests(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_TRUE(infos().empty());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"31", "52"}));
    EXPECT_FALSE(overlayLeftUp());
    // An entry whose `logged` is empty skips this check, as its first character is already the
    // terminator.
    if (*GetParam().logged) {
        EXPECT_TRUE(console.contains(GetParam().logged)) << console.all();
    }
    // Checked for each entry, also those that expect no log line: the session's token must not get
    // into the console with the cause of a failure.
    EXPECT_FALSE(console.contains("old-token"));

    deleted = reply({{"code", 200}});
    loaded = reply(after);
    withdraw("31", "yes");
    // The load, the failed delete, the second delete and its reload.
    settleRequests(4);
    EXPECT_EQ(deletes().size(), 2);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"52"}));
}

// A refusal by code, a failed request and an unreadable body each have their own text, and only
// the failed requests expect a console line. The number in that line need not be the reply's: 403
// and a dropped connection are both expected as 500, while a 200 with another reason phrase is
// expected as 200.
INSTANTIATE_TEST_SUITE_P(
    Table, WithdrawalDeleteFailure,
    ::testing::Values(WithdrawalFailure{"CodeNot200",
                              [] {
                                  return reply({{"code", 404}, {"message", "未找到该选课记录"}});
                              },
                              "删除失败", ""},
                      WithdrawalFailure{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                              "請註冊正式賬戶...", "the withdrawal failed with status 500"},
                      WithdrawalFailure{"Forbidden", [] { return Response::status(403, "Forbidden"); },
                              "請註冊正式賬戶...", "the withdrawal failed with status 500"},
                      WithdrawalFailure{"StatusTextNotOk",
                              [] { return Response::json(R"({"code":200})", 200, "Done"); },
                              "請註冊正式賬戶...", "the withdrawal failed with status 200"},
                      WithdrawalFailure{"Dropped", [] { return Response::dropBeforeReply(); }, "請註冊正式賬戶...",
                              "the withdrawal failed with status 500"},
                      WithdrawalFailure{"NotAnObject", [] { return Response::json("\"ok\""); }, "数据解析异常", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Swaps only the list of chosen courses in an otherwise complete answer, the counterpart of the
// list of offered ones.
Json withHasCurricula(Json hasCurricula) {
    Json answer = electiveAnswer(Json::array(), Json::array());
    answer["data"]["has_curricula"] = std::move(hasCurricula);
    return answer;
}

class WithdrawalLoadFailure : public WithdrawalTest, public ::testing::WithParamInterface<WithdrawalFailure> {};

// Uses only `reply` and `shown` of the entry; `logged` is not looked at here.
TEST_P(WithdrawalLoadFailure, ShowsItsTextAndNoRows) {
    loaded = GetParam().reply();
    openWith("diselective_index_page");
    // Unset rather than empty, which keeps a failed load apart from a student without choices.
    EXPECT_FALSE(topState<DiselectiveState>()->list);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithdrawalLoadFailure,
    ::testing::Values(WithdrawalFailure{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                              "网路或数据服务器异常", ""},
                      WithdrawalFailure{"Dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常",
                              ""},
                      WithdrawalFailure{"NoData",
                              [] {
                                  return reply({{"code", 200}, {"data", nullptr}});
                              },
                              "数据解析异常", ""},
                      WithdrawalFailure{"NoHasCurricula",
                              [] {
                                  // The list of offered courses is there, but this page reads
                                  // "has_curricula" and must not make do with the other list.
                                  return reply({{"code", 200}, {"data", {{"curricula", Json::array()}}}});
                              },
                              "数据解析异常", ""},
                      WithdrawalFailure{"NullChoice", [] { return reply(withHasCurricula(Json::array({nullptr}))); },
                              "数据解析异常", ""},
                      WithdrawalFailure{"ChoiceWithoutContent",
                              [] {
                                  Json choice = chosen(31, 7, "x");
                                  // The choice keeps its id and loses its content: enough to fail
                                  // the whole load, not just this row.
                                  choice.erase("course_data");
                                  return reply(withHasCurricula(Json::array({choice})));
                              },
                              "数据解析异常", ""},
                      WithdrawalFailure{"IdAsText",
                              [] {
                                  Json choice = chosen(31, 7, "x");
                                  // An id of the wrong kind fails the load, whereas a missing id
                                  // is accepted and only costs the row its delete icon.
                                  choice["id"] = "31";
                                  return reply(withHasCurricula(Json::array({choice})));
                              },
                              "数据解析异常", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

using namespace electives_test;

class LeavingTest : public ElectiveTest {};

// Leaving either elective page while its list is on its way leaves no overlay behind and changes
// nothing on the page beneath.
TEST_F(LeavingTest, LeavingWhileTheListIsOnItsWayLeavesNoOverlay) {
    signIn();
    openRoute("live_leader_page");  // a page beneath that loads nothing
    for (const char* route : {"elective_index_page", "diselective_index_page"}) {
        SCOPED_TRACE(route);
        // The reply is held back for 300 ms, so the page is left while its load is still running.
        loaded = reply(electiveAnswer(Json::array({offered(7, "a")}), Json::array({chosen(31, 7, "a")})))
                     .withHeaderDelay(std::chrono::milliseconds(300));
        // The task is kept but not awaited, so the test can go on while the page is open.
        [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed(route);
        tester->settle();
        // Makes sure an overlay was up before leaving; without this the check after the wait could
        // pass with none ever shown.
        ASSERT_TRUE(tester->overlay().current());
        tester->back();
        // Past the late reply.
        testing_support::waitUntil(
            [&] {
                // The condition returns false each time, so the wait lasts its full 600 ms, twice
                // the reply's delay, and settles the page over and over. The late reply is thus
                // handled before the checks below.
                tester->settle();
                return false;
            },
            std::chrono::milliseconds(600));
        EXPECT_FALSE(tester->overlay().current());
        EXPECT_TRUE(errors().empty());
        // The page beneath is the only one left, so the second route starts from the same stack as
        // the first.
        EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"live_leader_page"});
    }
}

}  // namespace
