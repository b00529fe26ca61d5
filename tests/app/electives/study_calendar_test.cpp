// The study calendar: one card per entry in the reply's order, the headings, the entries' HTML,
// and what an empty, partial or unreadable reply shows.

#include "page_test.h"
#include "pages/plan/state.h"
#include "ui/core/html_tester.h"

#include <functional>

namespace {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using page_test::reply;
using Overlay = ui::test::FakeOverlay;
using ui::test::byHtmlContaining;
using ui::test::byKey;
using ui::test::byText;

// The month is made from the id, so entry(3, "9", ...) has month "m3" beside date "9", and a
// heading built from the wrong field would show. `date` and `list` are Json so that a test can
// pass null or a number.
Json entry(int id, Json date, Json list) {
    return {{"id", id},
            {"year", "2026"},
            {"month", "m" + std::to_string(id)},
            {"date", std::move(date)},
            {"list", std::move(list)}};
}

Json calendarAnswer(Json entries) {
    return {{"code", 200}, {"message", "OK"}, {"data", {{"calendar", std::move(entries)}}}};
}

class CalendarTest : public page_test::PageTest {
  protected:
    // The handler returns `answer` as it stands when the request comes, so tests set it after this
    // set-up but before opening the page.
    void SetUp() override {
        PageTest::SetUp();
        server.route("GET", "/api/auth/calendar", [this](const Request&) { return answer; });
    }
    // Stores the reply before opening, because opening the page already sends the request.
    void openCalendar(const Json& body) {
        answer = reply(body);
        openCalendar();
    }
    // For replies that are more than a JSON body, such as a bad status or a dropped connection:
    // the caller sets `answer` first, or the page gets the not-found reply. Waits for the one
    // calendar request.
    void openCalendar() {
        signIn();
        openRoute("plan_list_page");
        settleRequests(1);
    }
    // Picks the card headings out of the calendar's texts by their ending. An entry without a date
    // still counts, as the bare ending, so the size of the result is the number of cards.
    std::vector<std::string> headings() {
        std::vector<std::string> out;
        for (const std::string& text : tester->textsIn(byKey("calendar")))
            if (text.ends_with("月待办事项")) out.push_back(text);
        return out;
    }
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    // Only a loading overlay counts; an error message still on display does not.
    bool overlayLeftUp() {
        const auto current = tester->overlay().current();
        return current && current->kind == Overlay::Kind::loading;
    }

    Response answer = Response::notFound();
};

// The entries come with ids 3, 1, 2 and dates 9, 10, 1, so sorting by either would change the
// headings: by id they would read 10, 1, 9, by date 1, 9, 10.
TEST_F(CalendarTest, ShowsOneCardPerEntryInTheReplysOrder) {
    openCalendar(
        calendarAnswer(Json::array({entry(3, "9", "<ul><li>开学典礼</li></ul>"),
                                    entry(1, "10", "<p>国庆假期</p>"), entry(2, "1", "<p>成绩公布</p>")})));
    const Request get = only();
    EXPECT_EQ(get.target, "/api/auth/calendar");
    // openCalendar() has signed in, so the empty header is not merely due to a missing sign-in.
    EXPECT_EQ(get.header("authorization"), "") << "the calendar is read without the token";
    EXPECT_EQ(get.header("content-type"), "");
    EXPECT_TRUE(tester->exists(byText("年度行事历")));
    EXPECT_EQ(headings(), (std::vector<std::string>{"9月待办事项", "10月待办事项", "1月待办事项"}));
    EXPECT_TRUE(tester->exists(byHtmlContaining("<li>开学典礼</li>")));
    EXPECT_TRUE(tester->exists(byHtmlContaining("国庆假期")));
    EXPECT_FALSE(tester->exists(byText("2026"))) << "year and month are not shown";
    EXPECT_FALSE(tester->exists(byText("m3")));
    // Year and month are still kept in the state, although the page does not show them.
    const auto state = topState<PlanState>();
    // Stops the test here on a wrong size, since the lines below index into the list.
    ASSERT_EQ(state->list.size(), 3u);
    EXPECT_EQ(state->list[0]->id, 3);
    EXPECT_EQ(state->list[0]->month, "m3");
    EXPECT_EQ(state->list[0]->year, "2026");
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

// The keys are erased, not left null, so this covers absent fields: a missing date leaves the
// heading without its number, a missing id reads as 0 and a missing list as empty text.
TEST_F(CalendarTest, AnEntryWithoutDateOrListKeepsItsCard) {
    Json withoutDate = entry(1, nullptr, "<p>讲座</p>");
    withoutDate.erase("date");
    Json withoutList = entry(2, "9", nullptr);
    withoutList.erase("list");
    withoutList.erase("id");
    openCalendar(calendarAnswer(Json::array({withoutDate, withoutList})));
    EXPECT_EQ(headings(), (std::vector<std::string>{"月待办事项", "9月待办事项"}));
    EXPECT_EQ(tester->count(byHtmlContaining("讲座")), 1);
    EXPECT_EQ(topState<PlanState>()->list[1]->id, 0);
    EXPECT_EQ(topState<PlanState>()->list[1]->list, "");
}

// `name` becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
struct EmptyCase {
    const char* name;
    Json body;
};

class CalendarEmpty : public CalendarTest, public ::testing::WithParamInterface<EmptyCase> {};

// An absent or null calendar inside "data" counts as an empty one and raises no error, whereas a
// reply without "data" is a failure, as the table of CalendarFailure has it.
TEST_P(CalendarEmpty, ShowsNoCardsAndNoMessage) {
    openCalendar(GetParam().body);
    EXPECT_TRUE(topState<PlanState>()->list.empty());
    EXPECT_TRUE(headings().empty());
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CalendarEmpty,
    ::testing::Values(EmptyCase{"EmptyCalendar", calendarAnswer(Json::array())},
                      EmptyCase{"NoCalendar", Json{{"code", 200}, {"data", Json::object()}}},
                      EmptyCase{"NullCalendar", Json{{"data", {{"calendar", nullptr}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

using Failure = page_test::ReplyFailure;

class CalendarFailure : public CalendarTest, public ::testing::WithParamInterface<Failure> {};

// No card at all, even for the entries that could be read; the page stays and can be left.
TEST_P(CalendarFailure, ShowsItsTextAndNoCards) {
    // The case holds a function, so its reply is built only when the test runs. It must be stored
    // before openCalendar(), which sends the request.
    answer = GetParam().reply();
    openCalendar();
    EXPECT_TRUE(topState<PlanState>()->list.empty());
    EXPECT_TRUE(headings().empty());
    // Compares the whole list, so a second message for the same failure would fail too.
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
    EXPECT_TRUE(tester->exists(byText("年度行事历")));
}

// The cases fall into two groups by text: a bad status, a status text other than OK or a lost
// connection gives the first, a body of the wrong shape the second.
INSTANTIATE_TEST_SUITE_P(
    Table, CalendarFailure,
    ::testing::Values(Failure{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                              "网路或数据服务器异常"},
                      Failure{"StatusTextNotOk", [] { return Response::json(R"({"data":{}})", 200, "Fine"); },
                              "网路或数据服务器异常"},
                      Failure{"Dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
                      Failure{"NotAnObject", [] { return Response::json("[]"); }, "数据解析异常"},
                      Failure{"NumericDate",
                              [] {
                                  // The first entry is sound; the second has the number 10 where
                                  // text is expected, and that alone discards both.
                                  return reply(calendarAnswer(
                                      Json::array({entry(1, "9", "<p>a</p>"), entry(2, 10, "<p>b</p>")})));
                              },
                              "数据解析异常"},
                      Failure{"NoData",
                              [] {
                                  return reply({{"code", 200}});
                              },
                              "数据解析异常"},
                      Failure{"DataNotAnObject",
                              [] {
                                  return reply({{"data", Json::array()}});
                              },
                              "数据解析异常"},
                      Failure{"CalendarNotAList",
                              [] {
                                  // The calendar is a single object here instead of an array of
                                  // entries.
                                  return reply({{"data", {{"calendar", {{"id", 1}}}}}});
                              },
                              "数据解析异常"},
                      Failure{"NullEntry", [] { return reply(calendarAnswer(Json::array({nullptr}))); },
                              "数据解析异常"},
                      Failure{"IdAsText",
                              [] {
                                  // An id of the wrong type fails the whole reply, although a
                                  // missing id is accepted as 0.
                                  Json e = entry(1, "9", "<p>a</p>");
                                  e["id"] = "1";
                                  return reply(calendarAnswer(Json::array({e})));
                              },
                              "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Leaving the calendar while its reply is on its way leaves no overlay behind.
TEST_F(CalendarTest, LeavingWhileTheCalendarIsOnItsWayLeavesNoOverlay) {
    // The delay holds the reply back long enough for the page to be left first.
    answer = reply(calendarAnswer(Json::array({entry(1, "9", "<p>a</p>")})))
                 .withHeaderDelay(std::chrono::milliseconds(300));
    // Puts a page underneath for back() to return to. The calendar is then pushed directly,
    // because openCalendar() would wait for its request to settle.
    openRoute("live_leader_page");
    [[maybe_unused]] QCoro::Task<ui::Value> opened = tester->navigator().pushNamed("plan_list_page");
    tester->settle();
    // Without an overlay up at this point, finding none at the end would prove nothing.
    ASSERT_TRUE(tester->overlay().current());
    tester->back();
    // Past the late reply.
    testing_support::waitUntil(
        [&] {
            // The condition never holds, so the wait lasts its full 600 ms, twice the reply's
            // delay, and keeps settling so that the late reply is handled before the checks.
            tester->settle();
            return false;
        },
        std::chrono::milliseconds(600));
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_TRUE(errors().empty());
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"live_leader_page"});
}

}  // namespace
