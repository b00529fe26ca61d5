// The evaluation table and the record editor it opens: the rows of the stored days, what a
// correction sends, and the reload that only a saved correction causes.

#include "placeholder_page.h"
#include "pages/record/edit/state.h"
#include "pages/record/main/state.h"

#include "record_fixture.h"

#include <gmock/gmock.h>

namespace record_test {
namespace {

using ui::test::byKey;
using ui::test::byText;
using ui::test::inside;

// One stored day of book 4 as the service sends it. `yes` and `no` are texts of item ids parted by
// ";", and `updatedAt` fills both time fields.
Json day(int id, const std::string& yes, const std::string& no, const std::string& updatedAt, int grade = 80) {
    return {{"id", id}, {"merit", 4}, {"student", 17}, {"grade", grade}, {"yes", yes}, {"no", no},
            {"created_at", updatedAt}, {"updated_at", updatedAt}};
}

Json ration(Json days) {
    return {{"merit", {{"id", 4}, {"name", "十善业道"}}}, {"meritGrades", std::move(days)}};
}

class RecordMainTest : public RecordTest {
  protected:
    // The reply is captured by value, so a reload gets the same days again; a test that wants to
    // see a reload has to count requests, not compare rows.
    void answerTable(const Json& data) {
        server.route("GET", "/api/auth/merit_ration/4", [reply = okJson(data)](const Request&) { return reply; });
    }
    // The table loads when its route opens, so the answer must be registered before this call, and
    // signing in comes first because the request carries the token. `requests` is the total the
    // server should have seen, not an increase.
    void openTable(int requests = 1) {
        signIn();
        openRoute("record_main_page", {{"id", 4}});
        settleRequests(requests);
    }
    std::vector<std::string> row(int gradeId) { return tester->textsIn(byKey("day:" + std::to_string(gradeId))); }
};

TEST_F(RecordMainTest, OneRowPerStoredDay) {
    answerTable(ration({day(7001, "401;402;403;", "", "2026-12-10T21:00:00", 90),
                        day(7002, "401;", "402;403", "2026-12-11 22:00:00", 30),
                        day(7003, "", "", "not a date", 0)}));
    openTable();

    EXPECT_EQ(only().target, "/api/auth/merit_ration/4");
    EXPECT_EQ(only().header("authorization"), "Bearer old-token");
    EXPECT_TRUE(tester->exists(byText("评量表")));
    for (const char* label : {"      日期", "分数", "功", "过", "重新评估"}) EXPECT_TRUE(tester->exists(byText(label)));
    EXPECT_EQ(row(7001), (std::vector<std::string>{"2026-12-10", "90", "3", "0"}));
    // The ids are counted, also the last one without ";" behind it.
    EXPECT_EQ(row(7002), (std::vector<std::string>{"2026-12-11", "30", "1", "2"}));
    // A date that cannot be read leaves its cell empty and the row stays in the table; empty id
    // lists count as 0.
    EXPECT_EQ(row(7003), (std::vector<std::string>{"", "0", "0", "0"}));
    EXPECT_FALSE(loadingShows());
}

TEST_F(RecordMainTest, ABookWithoutDaysShowsTheHeaderOnly) {
    answerTable(ration(Json::array()));
    openTable();
    EXPECT_TRUE(tester->exists(byText("重新评估")));
    // The rows exist and are empty here, unlike after a failed load, where RecordMainFailure
    // expects no value at all.
    EXPECT_EQ(topState<RecordMainState>()->rows->size(), 0u);
}

TEST_F(RecordMainTest, OnlyASavedCorrectionReloadsTheTable) {
    answerTable(ration({day(7001, "401;", "", "2026-12-10T21:00:00")}));
    // The editor itself is not under test here.
    standIn("record_edit_page", placeholder::page("record_edit_page", "RecordEditPage"));
    openTable();

    tester->tap(byKey("edit:7001"));
    tester->settle();
    auto push = tester->navigator().lastPush();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->route, "record_edit_page");
    EXPECT_EQ(push->args, (ui::Args{{"id", 7001}}));

    tester->back();  // no result
    tester->settle();
    EXPECT_EQ(server.requestCount(), 1);

    tester->tap(byKey("edit:7001"));
    tester->settle();
    // Closing with a value is not enough: a result other than "mypop" leaves the request count at
    // 1.
    tester->navigator().finish(ui::Value("something else"));
    tester->settle();
    EXPECT_EQ(server.requestCount(), 1);

    tester->tap(byKey("edit:7001"));
    tester->settle();
    tester->navigator().finish(ui::Value("mypop"));
    settleRequests(2);
    EXPECT_EQ(requestsTo("/api/auth/merit_ration/4").size(), 2);
}

// One way a load can fail: `reply` is what the server does and `errors` the messages expected on
// screen, empty where the load must end silently.
struct TableFailure {
    const char* name;
    Response reply;
    std::vector<std::string> errors;
    friend void PrintTo(const TableFailure& c, std::ostream* os) { *os << c.name; }
};

class RecordMainFailure : public RecordMainTest, public ::testing::WithParamInterface<TableFailure> {};

TEST_P(RecordMainFailure, LeavesTheRowsAsTheyWere) {
    server.route("GET", "/api/auth/merit_ration/4", [reply = GetParam().reply](const Request&) { return reply; });
    openTable();
    EXPECT_EQ(errors(), GetParam().errors);
    EXPECT_FALSE(topState<RecordMainState>()->rows.has_value());
    EXPECT_FALSE(loadingShows());
}

// A day complete but for one key, so that the missing key alone can be what makes the load fail.
Response dayWithout(const char* key) {
    Json d = day(1, "1;", "2;", "2026-12-10T21:00:00");
    d.erase(key);
    return okJson(ration({d}));
}

// A failed or dropped request shows the failure text, while a reply that arrives with a missing or
// misshapen field ends without a message. The lambda turns each case name into the suffix of its
// test, so the names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Replies, RecordMainFailure,
    ::testing::Values(TableFailure{"serverError", Response::json("{}", 500, "Internal Server Error"), {"数据请求失败了..."}},
                      TableFailure{"dropped", Response::dropBeforeReply(), {"数据请求失败了..."}},
                      TableFailure{"withoutYes", dayWithout("yes"), {}},
                      TableFailure{"withoutNo", dayWithout("no"), {}},
                      TableFailure{"withoutUpdatedAt", dayWithout("updated_at"), {}},
                      TableFailure{"wrongShape", Response::json(R"({"data":{"meritGrades":{}}})"), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The editor of day 7002 of book 5.
class RecordEditTest : public RecordTest {
  protected:
    // `yes` holds the stored ticks and `own` the custom items, none by default. The book id 5 in
    // the grade is what a save must send back as "merit".
    void answerDay(const std::string& yes, Json own = Json::array()) {
        Json data = {{"meritGrade", {{"id", 7002}, {"merit", 5}, {"grade", 60}, {"yes", yes}, {"no", ""}}},
                     {"merit", bookFive()},
                     {"custom_merit_items", std::move(own)}};
        server.route("GET", "/api/auth/merit/7002/edit", [reply = okJson(data)](const Request&) { return reply; });
    }
    void openDay(int requests = 1) {
        signIn();
        openRoute("record_edit_page", {{"id", 7002}});
        settleRequests(requests);
    }
    // `requests` counts from the last clearing of the server and includes the load, so the first
    // save after openDay() is number 2.
    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }
    Request lastSave() { return requestsTo("/api/auth/merit/7002").last(); }
};

TEST_F(RecordEditTest, ShowsTheStoredTicks) {
    answerDay("9001;502;", ownItems());
    openDay();
    EXPECT_EQ(only().target, "/api/auth/merit/7002/edit");
    EXPECT_TRUE(tester->exists(byText("修改功过格")));
    // The stored text names 9001 first, yet the ticks read 502, 9001: they follow the groups as
    // the page shows them, not the stored order.
    EXPECT_EQ(tickedIds(*topState<RecordEditState>()->groups), (std::vector<std::string>{"502", "9001"}));
    // No row of this page can be deleted.
    EXPECT_FALSE(tester->exists(byKey("delete:5_2:0")));
    EXPECT_TRUE(tester->exists(byText("抄写经文一页")));
}

TEST_F(RecordEditTest, SavingSendsTheTicksInDisplayOrderWithTheBook) {
    answerDay("9001;502;", ownItems());
    server.route("POST", "/api/auth/merit/7002", [](const Request&) { return okJson(nullptr); });
    openDay();
    save(2);
    const Request saved = lastSave();
    EXPECT_EQ(saved.method, "POST");
    EXPECT_EQ(saved.header("content-type"), "application/json");
    EXPECT_EQ(saved.body, R"({"check_item":["502","9001"],"merit":5})");
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    EXPECT_EQ(tester->navigator().pops(), (std::vector<ui::Value>{ui::Value("mypop")}));
}

// "提交成功" is seen for its whole time: the page closes with "mypop" once it has gone, and a
// student who leaves the page under it closes it with "mypop" too, so the table still reloads.
TEST_F(RecordEditTest, ASavedCorrectionSaysSoForItsWholeTimeThenClosesWithItsResult) {
    answerDay("501;");
    server.route("POST", "/api/auth/merit/7002", [](const Request&) { return okJson(nullptr); });
    // Both endings run on one fixture. Clearing the requests lets the totals 1 and 2 fit again in
    // the second pass, while the registered routes stay.
    for (const bool leftUnderIt : {false, true}) {
        SCOPED_TRACE(leftUnderIt ? "left while it shows" : "shown to its end");
        server.clearRequests();
        openDay();
        // Without this the message would finish by itself, and the page would close before the
        // checks below could see the two together.
        tester->overlay().autoComplete = false;
        const std::size_t popped = tester->navigator().pops().size();
        save(2);
        ASSERT_EQ(tester->overlay().current(), (Overlay::Event{Overlay::Kind::info, "提交成功"}));
        EXPECT_EQ(tester->navigator().stack().size(), 1u) << "the page stays under its message";
        EXPECT_EQ(tester->navigator().pops().size(), popped);

        if (leftUnderIt) {
            tester->back();
        } else {
            tester->overlay().completeMessage();
            tester->settle();
        }
        ASSERT_EQ(tester->navigator().pops().size(), popped + 1);
        EXPECT_EQ(tester->navigator().pops().back(), ui::Value("mypop"));
        EXPECT_TRUE(tester->navigator().stack().empty());
        EXPECT_FALSE(tester->overlay().current().has_value());
    }
}

TEST_F(RecordEditTest, TickAllOnAnEmptyGroupSendsNothingMore) {
    answerDay("501;");
    server.route("POST", "/api/auth/merit/7002", [](const Request&) { return okJson(nullptr); });
    openDay();
    EXPECT_TRUE(tester->exists(byText("自我作业")));
    // The group holds no rows because answerDay() was given no own items, so ticking all of it
    // must add no id to the save.
    tester->tap(byKey("checkAll:5_2"));
    tester->settle();
    // Rows are counted from 0: row 1 of this group is item 502, which joins the stored 501 in the
    // body.
    tester->setChecked(byKey("row:5_1:1"), true);
    tester->settle();
    save(2);
    EXPECT_EQ(lastSave().body, R"({"check_item":["501","502"],"merit":5})");
}

TEST_F(RecordEditTest, AFailedSaveKeepsThePageAndTheTicks) {
    // The first two fail as requests. The third arrives, but its "code" of 403 marks the save as
    // refused, which has a text of its own.
    const std::vector<std::pair<Response, std::string>> cases = {
        {Response::json("{}", 500, "Internal Server Error"), "数据请求失败了..."},
        {Response::dropBeforeReply(), "数据请求失败了..."},
        {Response::json(R"({"code":403})"), "提交失败"},
    };
    Response answer;
    // Captured by reference, so that one route gives whatever the loop last put into `answer`.
    server.route("POST", "/api/auth/merit/7002", [&answer](const Request&) { return answer; });
    answerDay("501;");
    openDay();
    tester->setChecked(byKey("row:5_1:1"), true);
    tester->settle();
    int requests = 1;
    for (const auto& [reply, error] : cases) {
        answer = reply;
        save(++requests);
        EXPECT_EQ(errors().back(), error);
        EXPECT_TRUE(tester->navigator().pops().empty());
        // The stored 501 and the unsaved 502 must both survive, so that the next press can send
        // them again.
        EXPECT_EQ(tickedIds(*topState<RecordEditState>()->groups), (std::vector<std::string>{"501", "502"}));
        EXPECT_FALSE(loadingShows());
    }
}

TEST_F(RecordEditTest, WithoutAFormSavingSendsNothing) {
    // The first load fails as a request, the second lacks the ticks and the third names no book in
    // its grade; none of them may produce a form.
    const std::vector<Response> replies = {
        Response::json("{}", 500, "Internal Server Error"),
        okJson(Json{{"meritGrade", {{"id", 7002}, {"merit", 5}}}, {"merit", bookFive()}}),  // no "yes"
        okJson(Json{{"meritGrade", {{"id", 7002}, {"yes", "1;"}}}, {"merit", bookJson(8, Json::array(), Json::array())}}),
    };
    for (const Response& reply : replies) {
        server.clearRoutes();
        server.clearRequests();
        server.route("GET", "/api/auth/merit/7002/edit", [reply](const Request&) { return reply; });
        openDay();
        EXPECT_FALSE(topState<RecordEditState>()->groups.has_value());
        tester->tap(byKey("save"));
        tester->settle();
        EXPECT_EQ(server.requestCount(), 1);
    }
    // Messages add up over the three passes, so a single text shows that the two unreadable
    // replies stayed silent.
    EXPECT_EQ(errors(), (std::vector<std::string>{"数据请求失败了..."}));
}

}  // namespace
}  // namespace record_test
