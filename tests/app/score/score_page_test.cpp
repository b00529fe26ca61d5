// The grades page: the user's class level loaded at start and another chosen from the menu, the
// order in which a reply reaches the screen (report buttons, cards, levels) and what a reply that
// cannot be read leaves, the cards, and the buttons that open the score reports.

#include "page_test.h"
#include "pages/score/main/state.h"
#include "ui/core/html_tester.h"

#include <map>

namespace {

using page_test::Json;
using page_test::Request;
using page_test::Response;
using page_test::reply;
using Overlay = ui::test::FakeOverlay;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

// The three ids differ on purpose: row 201 gets course_data id 211 and course id 1, so a mix-up of
// them would show. Cards are keyed by the outer one, as "score201". The report and content are
// Json so that a test can pass null or a wrong type.
Json row(int id, const std::string& sn, const std::string& title, const std::string& grade, Json report,
         Json content) {
    return {{"id", id},
            {"grade", grade},
            {"content", std::move(content)},
            {"course_data", {{"id", id + 10}, {"sn", sn}, {"title", title}}},
            {"course", {{"id", id % 100}, {"report", std::move(report)}}}};
}

// A reply whose pieces carry `tag`, so that a test tells the pieces of two replies apart.
Json data(const std::string& tag) {
    // data("甲") gives levels 1 and 2 as 甲一年级 and 甲二年级, and courses 甲101 and 甲102. The first row
    // has a report, the second has none. Titles and grades carry no tag, so they cannot tell two
    // replies apart.
    return {{"history", Json::array({{{"id", 1}, {"course", 1}, {"level", tag + "一年级"}, {"code", "eb"}},
                                     {{"id", 2}, {"course", 1}, {"level", tag + "二年级"}, {"code", "ec"}}})},
            {"curriculas", Json::array({row(201, tag + "101", "净土大经科注选读", "优", 1, "<p>真诚心</p>"),
                                        row(202, tag + "102", "弟子规细讲", "良", 0, "")})},
            {"export",
             {{"export_year_pdf_name", tag + "年度成绩单"},
              {"export_year_pdf_link", "http://127.0.0.1/" + tag + "/year.pdf"},
              {"export_all_pdf_name", tag + "历年成绩单"},
              {"export_all_pdf_link", "http://127.0.0.1/" + tag + "/all.pdf"}}}};
}

// Wraps the data in the envelope of a successful reply; the code in the body is separate from the
// HTTP status.
Response replyWith(const Json& data) {
    return reply({{"code", 200}, {"message", "OK"}, {"data", data}});
}

class ScorePageTest : public page_test::PageTest {
  protected:
    // The base class goes first, since the route is added to the server it provides. The handler
    // looks in `replies` when a request arrives, so a test may replace an answer between two
    // requests. A level with no entry gets a not-found reply.
    void SetUp() override {
        PageTest::SetUp();
        server.route("GET", "/api/auth/queryhistory", [this](const Request& r) {
            const auto found = replies.find(r.query().queryItemValue("level").toStdString());
            return found == replies.end() ? Response::notFound() : found->second;
        });
    }

    // Opens the grades of the signed-in student (class level 2) and waits for its reply.
    void open() {
        // The count runs on through the whole test, so it is read before the page opens; one more
        // than that is this page's own reply. Tests that open the page repeatedly depend on this.
        const int before = server.requestCount();
        openRoute("score_main_page");
        settleRequests(before + 1);
    }

    // Chooses the menu's entry of the level `id` and waits for its reply.
    void choose(int id) {
        // The menu is worked by label, so the id is first looked up in the levels now loaded. The
        // label changes with the reply: id 2 is 甲二年级 after "甲" and 乙二年级 after "乙". An id that is
        // not loaded leaves the label empty.
        std::string label;
        for (const ScoreLevel& level : topState<IndexState>()->levels) {
            if (level.id == id) label = level.level.value_or("");
        }
        const int before = server.requestCount();
        tester->choose(byKey("levels"), label);
        settleRequests(before + 1);
    }

    // What the page shows, piece by piece.
    std::vector<std::string> buttons() {
        // Takes the first text inside each button. A button without a label still has an empty
        // text, so before the first reply this gives two empty strings.
        return {tester->textsIn(byKey("yearReport")).at(0), tester->textsIn(byKey("allReport")).at(0)};
    }
    std::vector<std::string> courseNumbers() {
        std::vector<std::string> numbers;
        // Reads the page's state and not the cards on screen, in the order of the list. The list
        // must exist, as the pointer is dereferenced unchecked.
        for (const auto& card : *topState<IndexState>()->scores) numbers.push_back(card->courseNumber);
        return numbers;
    }
    std::vector<std::string> menu() {
        std::vector<std::string> labels;
        // The entries come from the menu's properties, so the menu need not be opened.
        for (const ui::Choice& c : tester->find(byKey("levels")).get<ui::PopupMenuProps>().entries)
            labels.push_back(c.label);
        return labels;
    }
    // Errors accumulate over the life of the tester, so a test that makes several requests
    // compares counts before and after.
    std::vector<std::string> errors() { return tester->overlay().texts(Overlay::Kind::error); }
    // Tells whether loading is on screen now, while texts() also lists overlays already gone.
    // After a finished request the list holds the loading text and this is false.
    bool loadingShows() {
        return tester->overlay().current() && tester->overlay().current()->kind == Overlay::Kind::loading;
    }

    std::map<std::string, Response> replies;  // by the "level" of the request
};

TEST_F(ScorePageTest, OpensOnTheStudentsOwnLevelWithCardsReportButtonsAndLevels) {
    replies["2"] = replyWith(data("甲"));
    signIn();
    open();

    ASSERT_EQ(server.requestCount(), 1);
    const Request request = server.lastRequest();
    EXPECT_EQ(request.target, "/api/auth/queryhistory?level=2");
    EXPECT_EQ(request.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), std::vector<std::string>{"加载中..."});
    EXPECT_FALSE(loadingShows());
    EXPECT_TRUE(errors().empty());

    EXPECT_TRUE(tester->exists(byText("查詢歷年課程")));
    EXPECT_EQ(buttons(), (std::vector<std::string>{"甲年度成绩单", "甲历年成绩单"}));
    EXPECT_EQ(menu(), (std::vector<std::string>{"甲一年级", "甲二年级"}));
    EXPECT_EQ(tester->textsIn(byKey("score201")),
              (std::vector<std::string>{"课程编号:", "甲101", "课程名称:", "净土大经科注选读", "成绩:", "优",
                                        "是否提交报告:", "是", "报告内容:"}));
    EXPECT_EQ(tester->textsIn(byKey("score202")),
              (std::vector<std::string>{"课程编号:", "甲102", "课程名称:", "弟子规细讲", "成绩:", "良",
                                        "是否提交报告:", "否"}));
    // The button that opens the report goes with the report value: row 201 has 1 and gets it, row
    // 202 has 0 and does not.
    EXPECT_TRUE(tester->exists(inside(byKey("score201"), byKind(ui::kinds::iconButton))));
    EXPECT_FALSE(tester->exists(inside(byKey("score202"), byKind(ui::kinds::iconButton))));
}

TEST_F(ScorePageTest, AChosenLevelIsLoadedWithItsIdAndNotRemembered) {
    replies["2"] = replyWith(data("甲"));
    replies["1"] = replyWith(data("乙"));
    signIn();
    open();
    choose(1);
    EXPECT_EQ(server.lastRequest().target, "/api/auth/queryhistory?level=1");
    EXPECT_EQ(server.lastRequest().header("Authorization"), "Bearer old-token");
    // One loading overlay for the opening request and one for the chosen level.
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading).size(), 2u);
    EXPECT_EQ(buttons(), (std::vector<std::string>{"乙年度成绩单", "乙历年成绩单"}));
    EXPECT_EQ(courseNumbers(), (std::vector<std::string>{"乙101", "乙102"}));
    EXPECT_EQ(menu(), (std::vector<std::string>{"乙一年级", "乙二年级"}));
    choose(2);
    EXPECT_EQ(server.lastRequest().target, "/api/auth/queryhistory?level=2");
}

// Each reply is the answer to a level chosen after a good first reply ("甲"): the report buttons
// come first, then the cards, then the levels, and a piece that cannot be read stops the rest.
TEST_F(ScorePageTest, WhatAReplyThatCannotBeReadLeavesOnScreen) {
    // Every edit works on its own copy of the "乙" data, so damage done for one case cannot reach
    // the next.
    auto with = [](const std::function<void(Json&)>& edit) {
        Json d = data("乙");
        edit(d);
        return replyWith(d);
    };
    // The flags say which pieces should come from the "乙" reply; where one is false, the piece
    // from "甲" must still be there.
    struct Case {
        const char* name;
        Response answer;
        const char* error;
        bool newButtons, newCards, newLevels;
    };
    // The error text depends on how far the reply got. A wrong status, a reason other than OK or a
    // body that is not an object is refused as a whole with the server error. An accepted reply
    // with an unreadable piece gives the parsing error. One bad row keeps all the old cards: with
    // course_data missing from the second row, the readable first row is not shown either.
    const Case cases[] = {
        {"no export", with([](Json& d) { d.erase("export"); }), "数据解析异常", false, false, false},
        {"an empty list for export", with([](Json& d) { d["export"] = Json::array(); }), "数据解析异常", false,
         false, false},
        {"a link that is a number", with([](Json& d) { d["export"]["export_all_pdf_link"] = 7; }), "数据解析异常",
         false, false, false},
        {"no data", reply({{"code", 200}, {"message", "OK"}}), "数据解析异常", false, false, false},
        {"a row without course_data", with([](Json& d) { d["curriculas"][1].erase("course_data"); }),
         "数据解析异常", true, false, false},
        {"a row without course", with([](Json& d) { d["curriculas"][0].erase("course"); }), "数据解析异常", true,
         false, false},
        {"a grade that is a number", with([](Json& d) { d["curriculas"][0]["grade"] = 90; }), "数据解析异常",
         true, false, false},
        {"an id that is a text", with([](Json& d) { d["curriculas"][0]["id"] = "201"; }), "数据解析异常", true,
         false, false},
        {"a title that is a list", with([](Json& d) { d["curriculas"][0]["course_data"]["title"] = Json::array(); }),
         "数据解析异常", true, false, false},
        {"curriculas that is an object", with([](Json& d) { d["curriculas"] = Json::object(); }), "数据解析异常",
         true, false, false},
        {"a level whose id is a text", with([](Json& d) { d["history"][1]["id"] = "2"; }), "数据解析异常", true,
         true, false},
        {"a level label that is a number", with([](Json& d) { d["history"][0]["level"] = 1; }), "数据解析异常",
         true, true, false},
        {"the service refuses", Response::status(500, "Internal Server Error"), "网路或数据服务器异常", false,
         false, false},
        {"a 200 that is not OK", replyWith(data("乙")).withReason("Fine"), "网路或数据服务器异常", false, false,
         false},
        {"a body that is a list", Response::json("[]"), "网路或数据服务器异常", false, false, false},
    };
    replies["2"] = replyWith(data("甲"));
    signIn();
    open();
    for (const Case& c : cases) {
        // Level 2 is loaded again before each case, so that pieces left from the previous case
        // cannot pass for kept ones. The check on the button confirms the reset before the bad
        // reply is tried.
        replies["2"] = replyWith(data("甲"));
        choose(2);
        ASSERT_EQ(buttons()[0], "甲年度成绩单") << c.name;
        replies["1"] = c.answer;
        const std::size_t errorsBefore = errors().size();
        choose(1);

        // Exactly one new error per bad reply; a second one would mean that reading went on after
        // the piece that failed.
        ASSERT_EQ(errors().size(), errorsBefore + 1) << c.name;
        EXPECT_EQ(errors().back(), c.error) << c.name;
        EXPECT_FALSE(loadingShows()) << c.name;
        // For "a row without course" this expects 乙年度成绩单 on the button, but still 甲101 on the
        // first card and 甲一年级 in the menu.
        EXPECT_EQ(buttons()[0], c.newButtons ? "乙年度成绩单" : "甲年度成绩单") << c.name;
        EXPECT_EQ(courseNumbers()[0], c.newCards ? "乙101" : "甲101") << c.name;
        EXPECT_EQ(menu()[0], c.newLevels ? "乙一年级" : "甲一年级") << c.name;
    }
}

TEST_F(ScorePageTest, WithoutAClassLevelInTheProfileNothingIsAsked) {
    const Json record = page_test::storedRecord(page_test::kStart + 60'000);
    struct Case {
        const char* name;
        std::function<void(Json&)> edit;
    };
    const Case cases[] = {
        {"no profile", [](Json& r) { r.erase("data"); }},
        {"a profile without level", [](Json& r) { r["data"].erase("level"); }},
        {"a level without id", [](Json& r) { r["data"]["level"].erase("id"); }},
    };
    for (const Case& c : cases) {
        // Edits a copy, so each case lacks just the one part it names.
        Json edited = record;
        c.edit(edited);
        signIn(edited);
        // A new tester per case starts with no errors and no open page, which lets the exact error
        // list be compared below. Routes and toasts belong to the tester and have to be connected
        // again before the route opens.
        tester = std::make_unique<ui::test::Tester>();
        tester->navigator().setRoutes(routeGenerator());
        Toast::setToasts(&tester->toasts());
        openRoute("score_main_page");
        // Zero is the expected total, not a wait for a reply: the missing level is noticed before
        // anything is sent.
        settleRequests(0);
        EXPECT_EQ(errors(), std::vector<std::string>{"数据解析异常"}) << c.name;
        EXPECT_FALSE(loadingShows()) << c.name;
        EXPECT_EQ(server.requestCount(), 0) << c.name;
        // The page as it was created: the one default level and empty report buttons.
        EXPECT_EQ(menu(), std::vector<std::string>{"基础班一年级"}) << c.name;
        EXPECT_EQ(buttons(), (std::vector<std::string>{"", ""})) << c.name;
    }
}

TEST_F(ScorePageTest, MissingHistoryOrCardsKeepWhatWasShown) {
    // Three tags, one per reply, show which reply each piece on screen came from. A missing or
    // empty history and missing cards are no errors, unlike the same keys with a wrong type.
    Json noHistory = data("乙");
    noHistory.erase("history");
    Json emptyHistory = data("丙");
    emptyHistory["history"] = Json::array();
    Json noCards = data("丁");
    noCards.erase("curriculas");
    replies["2"] = replyWith(noHistory);
    signIn();
    open();
    // On the first reply that is the entry the page starts with.
    EXPECT_EQ(menu(), std::vector<std::string>{"基础班一年级"});
    // The default entry has id 1, which is what lets choose(1) below find a label although no
    // levels were ever loaded.
    EXPECT_EQ(topState<IndexState>()->levels.at(0).id, 1);
    EXPECT_EQ(courseNumbers(), (std::vector<std::string>{"乙101", "乙102"}));

    replies["1"] = replyWith(emptyHistory);
    choose(1);
    EXPECT_EQ(menu(), std::vector<std::string>{"基础班一年级"});
    EXPECT_EQ(courseNumbers(), (std::vector<std::string>{"丙101", "丙102"}));

    replies["1"] = replyWith(noCards);
    choose(1);
    EXPECT_EQ(buttons()[0], "丁年度成绩单");
    // The buttons are already from "丁" while the cards stay from "丙", so the reply was read and
    // just its missing piece was passed over.
    EXPECT_EQ(courseNumbers(), (std::vector<std::string>{"丙101", "丙102"}));
    EXPECT_TRUE(errors().empty());
}

TEST_F(ScorePageTest, OnlyAReportValueOfOneAsksForAReport) {
    struct Case {
        Json report;
        bool asks;
    };
    // The number must be exactly 1. The text "1" is not converted, and null or an object counts as
    // no report and not as an unreadable row.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {"1", false}, {nullptr, false}, {Json::object(), false}};
    Json d = data("甲");
    d["curriculas"] = Json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        d["curriculas"].push_back(row(300 + int(i), "JC" + std::to_string(i), "课", "", cases[i].report, nullptr));
    // The rows get ids from 300 up, so case 3, the text "1", is course JC3 on card "score303".
    // Content is null in all of them, which makes the report value the sole difference between the
    // cards.
    replies["2"] = replyWith(d);
    signIn();
    open();
    // Stops here if a row was unreadable, because one bad row would keep all the new cards from
    // showing and the checks below would say little about the report value.
    ASSERT_TRUE(errors().empty());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string card = "score" + std::to_string(300 + i);
        // Both answers are checked, so a card showing neither 是 nor 否, or both, fails too.
        EXPECT_EQ(tester->exists(inside(byKey(card), byText("是"))), cases[i].asks) << cases[i].report.dump();
        EXPECT_EQ(tester->exists(inside(byKey(card), byText("否"))), !cases[i].asks) << cases[i].report.dump();
        EXPECT_EQ(tester->exists(inside(byKey(card), byText("报告内容:"))), cases[i].asks) << cases[i].report.dump();
    }
}

// The dialog reads the report as the report view does: a report written in the client's editor
// shows its link, its picture and its lines; one from the web editor shows as it comes.
TEST_F(ScorePageTest, TheReportButtonShowsTheReportInADialog) {
    // Pairs of stored content and the HTML expected in the dialog. The first already is HTML and
    // keeps even its line break. In the second the break between the two lines becomes a br, while
    // the one at the end stays as it is.
    const std::vector<std::pair<std::string, std::string>> reports = {
        {"<p>真诚心</p>\n<p>二</p>", "<p>真诚心</p>\n<p>二</p>"},
        {"体会\n见[讲义](https://example.org/a) ![](http://example.org/p.png)\n",
         "体会<br>见<a href=\"https://example.org/a\">讲义</a> <img src=\"http://example.org/p.png\">\n"},
    };
    signIn();
    for (const auto& [content, html] : reports) {
        SCOPED_TRACE(content);
        Json d = data("甲");
        d["curriculas"][0]["content"] = content;
        // Set before open(), as the page asks for level 2 as soon as it opens.
        replies["2"] = replyWith(d);
        open();
        tester->tap(inside(byKey("score201"), byKind(ui::kinds::iconButton)));
        tester->settle();
        ASSERT_TRUE(tester->dialogs().isOpen());
        EXPECT_TRUE(tester->exists(byText("报告")));
        EXPECT_EQ(ui::test::htmlOf(*tester, byKind(ui::kinds::html)), html);
        EXPECT_FALSE(tester->exists(byText(content))) << "never shown as its markup";
        // Closed before the next round, so that isOpen() there speaks of the new dialog and not of
        // this one.
        tester->tap(byText("关闭"));
        tester->settle();
        EXPECT_FALSE(tester->dialogs().isOpen());
    }
}

TEST_F(ScorePageTest, TheReportButtonsOpenTheViewerAlsoBeforeAnyReply) {
    // The delay holds the reply back while the checks before settleRequests run on the page as it
    // was created.
    replies["2"] = replyWith(data("甲")).withHeaderDelay(std::chrono::milliseconds(300));
    signIn();
    // Not open(), which would wait for the reply and skip the state under test.
    openRoute("score_main_page");
    // Before the reply: empty labels, and the viewer opened on an empty address.
    EXPECT_EQ(buttons(), (std::vector<std::string>{"", ""}));
    tester->tap(byKey("yearReport"));
    ASSERT_TRUE(tester->navigator().lastPush());
    EXPECT_EQ(tester->navigator().lastPush()->route, "score_pdf_page");
    EXPECT_EQ(tester->navigator().lastPush()->args, (ui::Args{{"link", ""}}));
    // Leaves the viewer so that the grades page is on top again when its reply is awaited. The
    // total is still one request, since a viewer with an empty address sends none.
    tester->back();
    settleRequests(1);

    // The same button now passes the link from the reply, so the address is taken at the time of
    // the tap and not when the page is created.
    tester->tap(byKey("yearReport"));
    EXPECT_EQ(tester->navigator().lastPush()->args, (ui::Args{{"link", "http://127.0.0.1/甲/year.pdf"}}));
    tester->back();
    tester->tap(byKey("allReport"));
    EXPECT_EQ(tester->navigator().lastPush()->args, (ui::Args{{"link", "http://127.0.0.1/甲/all.pdf"}}));
}

}  // namespace
