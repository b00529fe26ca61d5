// The report list: the units whose course asks for a report, the review status of each with its
// links, the reload after a hand-in, and what a failed or unreadable reply leaves on screen.

#include "page_test.h"
#include "placeholder_page.h"
#include "pages/report/list/page.h"
#include "pages/report/list/item/component.h"

#include <algorithm>
#include <optional>

namespace {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byText;
using ui::test::inside;

// The three ids differ, so a mix-up shows: unit 201 has course data 211 and course 1. `report` and
// `updatedAt` are Json rather than plain types, so that a test can send null for them.
Json unit(int id, int done, Json report = 1, Json updatedAt = "2021-03-05 10:20:30") {
    return {{"id", id},
            {"grade", done == 2 ? "优" : ""},
            {"done", done},
            {"updated_at", std::move(updatedAt)},
            {"content", "<p>旧报告</p>"},
            {"course_data", {{"id", id + 10}, {"sn", "JC" + std::to_string(id)}, {"title", "课程" + std::to_string(id)}}},
            {"course", {{"id", id % 100}, {"report", std::move(report)}}}};
}

// The units sit under "data", "user", "this_curriculas", the path the page must follow; the cases
// "no data" and "no units" each break it at a different step.
Response replyWithUnits(const Json& units) {
    const Json body = {{"code", 200},
                       {"message", "OK"},
                       {"data", {{"user", {{"id", 17}, {"name", "释明心"}, {"this_curriculas", units}}}}}};
    return Response::json(QByteArray::fromStdString(body.dump()));
}

class ReportListTest : public page_test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // Returns `reply` as it is when the request comes, so changing the member changes the next
        // load.
        server.route("GET", "/api/auth/report", [this](const Request&) { return reply; });
        // The editor and the view are opened, not run: their start-up is theirs to test.
        standIn("report_create_page", placeholder::connectedPage(
                                          "report_create_page", "ReportCreatePage"));
        standIn("report_view_page", placeholder::connectedPage(
                                        "report_view_page", "ReportViewPage"));
    }

    void open() {
        signIn();
        openRoute("report_list_page");
        settleRequests(1);
    }

    // Answers the next load with `next` and waits for it.
    void reloadWith(Response next, const std::function<void()>& trigger) {
        // Set before the trigger runs, because the trigger closes an editor and that starts the
        // load. The request count is also read beforehand, so the wait is for one load more than
        // there were.
        reply = std::move(next);
        const int before = server.requestCount();
        trigger();
        settleRequests(before + 1);
    }

    // An absent list and an empty one both give no ids, so this alone cannot tell a failed first
    // load from a student without reports.
    std::vector<int> shownIds() {
        std::vector<int> ids;
        const auto& items = topState<ReportListState>()->reportItems;
        if (items) {
            for (const auto& item : *items) ids.push_back(item->id);
        }
        return ids;
    }
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }

    Response reply = replyWithUnits(Json::array());
};

TEST_F(ReportListTest, ListsTheUnitsThatAskForAReport) {
    // The course's "report" decides, not the status: 1 keeps 201 and 203, while 0 drops 202 and
    // null drops 204.
    reply = replyWithUnits(Json::array({unit(201, 2), unit(202, 1, 0), unit(203, 0), unit(204, 3, nullptr)}));
    open();

    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.lastRequest().method, "GET");
    EXPECT_EQ(server.lastRequest().target, "/api/auth/report");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), std::vector<std::string>{"加载中..."});
    // texts() still holds the busy text after it has gone, so its end is checked through
    // current().
    EXPECT_FALSE(tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading);
    EXPECT_TRUE(errors().empty());

    EXPECT_TRUE(tester->exists(byText("提交报告")));
    EXPECT_EQ(shownIds(), (std::vector<int>{201, 203}));
    // The whole card in display order. The number and title come from "course_data", not from
    // "course", and the "updated_at" of "2021-03-05 10:20:30" is shown as "2021/03/05".
    EXPECT_EQ(tester->textsIn(byKey("report201")),
              (std::vector<std::string>{"提交时间:", "年度内", "课程编号:", "JC201", "标题:", "课程201", "成绩:",
                                        "优", "审核状态:", "已审核", "成绩和评语", "", "提交时间:", "2021/03/05"}));
    const auto& item = *topState<ReportListState>()->reportItems->front();
    // unit() sends no such text; the app supplies it.
    EXPECT_EQ(item.period, "年度内");
    EXPECT_EQ(item.content, "<p>旧报告</p>");
}

TEST_F(ReportListTest, AStudentWithoutReportsSeesAnEmptyList) {
    reply = replyWithUnits(Json::array({unit(202, 1, 0)}));
    open();
    EXPECT_TRUE(tester->exists(byText("提交报告")));
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(tester->find(byKey("reports")).get<ui::ListViewProps>().count, 0);
    EXPECT_TRUE(errors().empty());
}

// Every review status: its text and colour, and the links of its card with what each opens.
TEST_F(ReportListTest, EachStatusShowsItsTextColourAndLinks) {
    // Without a `color` the text is expected to carry none of its own. `links` must name every
    // link of the card, for the test also checks that the other labels are absent.
    struct Case {
        int status;
        const char* text;
        std::optional<ui::Color> color;
        std::vector<std::pair<std::string, std::string>> links;  // label, route
    };
    // Status 7 is one the page has no entry for: it gives an empty text, no colour and no link.
    const std::vector<Case> cases = {
        {0, "未审核", std::nullopt, {{"提交报告", "report_create_page"}}},
        {1, "待审核", std::nullopt, {{"编辑报告", "report_create_page"}, {"查看", "report_view_page"}}},
        {2, "已审核", ui::colors::green, {{"成绩和评语", "report_view_page"}}},
        {3, "不合格需要重新提交", ui::colors::red, {{"编辑报告", "report_create_page"}, {"查看", "report_view_page"}}},
        {7, "", std::nullopt, {}},
    };
    Json units = Json::array();
    for (const Case& c : cases) units.push_back(unit(300 + c.status, c.status));
    reply = replyWithUnits(units);
    open();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const std::string card = "report" + std::to_string(300 + c.status);
        // The function is checked on its own as well as through the card, since status 7 has no
        // text to look up on screen.
        const auto status = report_item::getStatusStr(c.status);
        EXPECT_EQ(status.text, c.text);
        EXPECT_EQ(status.color, c.color);
        if (*c.text) {
            EXPECT_EQ(tester->find(inside(byKey(card), byText(c.text))).get<ui::TextStyle>().color, c.color);
        }
        for (const auto& [label, route] : c.links) {
            const ui::test::Finder link = inside(byKey(card), byText(label));
            ASSERT_TRUE(tester->exists(link)) << label;
            EXPECT_TRUE(tester->find(link).get<ui::TextStyle>().underline);
            const std::size_t pushes = tester->navigator().pushes().size();
            tester->tap(link);
            tester->settle();
            ASSERT_EQ(tester->navigator().pushes().size(), pushes + 1);
            EXPECT_EQ(tester->navigator().lastPush()->route, route);
            EXPECT_EQ(tester->navigator().lastPush()->args, (ui::Args{{"id", 300 + c.status}}));
            // Closes the page without a result, which must not reload, and brings the list back to
            // the top for the next link.
            tester->navigator().finish();
            tester->settle();
        }
        for (const char* other : {"提交报告", "编辑报告", "查看", "成绩和评语"}) {
            // For status 0 "提交报告" is expected and the other three labels are not; for status 7
            // none of the four is.
            const bool expected = std::any_of(c.links.begin(), c.links.end(),
                                              [&](const auto& l) { return l.first == other; });
            EXPECT_EQ(tester->exists(inside(byKey(card), byText(other))), expected) << other;
        }
    }
    EXPECT_EQ(server.requestCount(), 1) << "closing the pages without a hand-in reloads nothing";
}

// A hand-in changes the status; every editor link reloads when its editor closes with "reportpop".
TEST_F(ReportListTest, EveryEditorLinkReloadsAfterAHandIn) {
    reply = replyWithUnits(Json::array({unit(400, 0), unit(401, 1), unit(403, 3)}));
    open();
    for (const auto& [id, label] : std::vector<std::pair<int, std::string>>{{400, "提交报告"}, {401, "编辑报告"}, {403, "编辑报告"}}) {
        SCOPED_TRACE(id);
        const std::string card = "report" + std::to_string(id);
        tester->tap(inside(byKey(card), byText(label)));
        tester->settle();
        ASSERT_EQ(tester->navigator().lastPush()->route, "report_create_page");

        // Each pass starts from the first statuses again and changes a single one, so the pass for
        // 401 sends 400 with status 0 once more. 401 itself has status 1 from the start, so there
        // the request count is what proves the reload.
        Json units = Json::array({unit(400, 0), unit(401, 1), unit(403, 3)});
        for (Json& u : units) {
            if (u["id"] == id) u["done"] = 1;
        }
        const int before = server.requestCount();
        reloadWith(replyWithUnits(units), [&] { tester->navigator().finish(ui::Value("reportpop")); });
        EXPECT_EQ(server.requestCount(), before + 1);
        EXPECT_TRUE(tester->exists(inside(byKey(card), byText("待审核"))));
    }
    // The first load and the three reloads each showed it once.
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading).size(), 4u);

    // Closed another way (back, or a failed hand-in), the editor leaves the list as it was.
    tester->tap(inside(byKey("report401"), byText("编辑报告")));
    tester->settle();
    tester->navigator().finish();
    tester->settle();
    EXPECT_EQ(server.requestCount(), 4);
}

TEST_F(ReportListTest, AFailedLoadShowsItsTextAndKeepsTheList) {
    reply = replyWithUnits(Json::array({unit(201, 1)}));
    open();
    // Each pass needs the card of 201 to open the editor again, so the list has to survive the
    // failure before it.
    for (Response failed : {Response::notFound(), Response::status(200, "Fine"), Response::dropBeforeReply()}) {
        tester->tap(inside(byKey("report201"), byText("编辑报告")));
        tester->settle();
        reloadWith(failed, [&] { tester->navigator().finish(ui::Value("reportpop")); });
        EXPECT_EQ(errors().back(), "网路或数据服务器异常");
        EXPECT_EQ(shownIds(), std::vector<int>{201});
        EXPECT_FALSE(tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading);
    }
    EXPECT_EQ(errors().size(), 3u);
}

// Replies the records cannot take, or units the list cannot show, end the load without a word.
TEST_F(ReportListTest, AReplyThatCannotBeReadKeepsTheListWithoutAMessage) {
    reply = replyWithUnits(Json::array({unit(201, 1)}));
    open();
    // This and the next two are copies of a good unit with one fault each, so a case fails for
    // that fault alone.
    Json noContent = unit(205, 0);
    noContent.erase("course_data");
    Json noCourse = unit(205, 0);
    noCourse.erase("course");
    Json wrongType = unit(205, 0);
    wrongType["done"] = "1";
    // In "no course content" a good unit 206 stands before the bad one: the whole reply is
    // dropped, not just the faulty unit, and 201 stays on screen.
    const std::vector<std::pair<const char*, Response>> cases = {
        {"no data", Response::json(R"({"code":200})")},
        {"no units", Response::json(R"({"code":200,"data":{"user":{"id":17}}})")},
        {"no course content", replyWithUnits(Json::array({unit(206, 0), noContent}))},
        {"no course", replyWithUnits(Json::array({noCourse}))},
        {"a number as text", replyWithUnits(Json::array({wrongType}))},
        {"no date", replyWithUnits(Json::array({unit(205, 0, 1, nullptr)}))},
        {"not a date", replyWithUnits(Json::array({unit(205, 0, 1, "05.03.2021")}))},
    };
    for (const auto& [what, next] : cases) {
        SCOPED_TRACE(what);
        tester->tap(inside(byKey("report201"), byText("编辑报告")));
        tester->settle();
        reloadWith(next, [&] { tester->navigator().finish(ui::Value("reportpop")); });
        EXPECT_TRUE(errors().empty());
        EXPECT_EQ(shownIds(), std::vector<int>{201});
    }
}

TEST(ReportSubmitDate, ReadsTheServicesDateTimes) {
    // A time with an offset is taken to UTC before its date is used: 01:20:30 at +08:00 is
    // 17:20:30 on the day before, and 22:00 at -0300 is 01:00 on the next day, here in the next
    // year. Without an offset the date stays as written.
    const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
        {"2021-03-05 10:20:30", "2021/03/05"},
        {"2021-03-05T10:20:30", "2021/03/05"},
        {"2021-03-05", "2021/03/05"},
        {"2021-03-05T10:20", "2021/03/05"},
        {"2021-03-05T10:20:30.123456Z", "2021/03/05"},
        {"2021-03-05T01:20:30+08:00", "2021/03/04"},  // taken to UTC
        {"2021-12-31T22:00:00-0300", "2022/01/01"},
        {"2024-02-29 00:00:00", "2024/02/29"},
        {"2023-02-29 00:00:00", std::nullopt},
        {"2021-13-05 10:20:30", std::nullopt},
        {"2021-03-05 25:20:30", std::nullopt},
        {"2021/03/05", std::nullopt},
        {"2021-03-05 10:20:30 trailing", std::nullopt},
        {"", std::nullopt},
    };
    // Impossible values, such as 29 February outside a leap year or hour 25, and text left over
    // behind the time give no value rather than a corrected date.
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(report_list::submitDateOf(text), expected) << text;
    }
}

}  // namespace
