// Today's merit record: what the form shows for a book, what the save sends, own items added and
// deleted, and the texts of every failure.

#include "pages/record/create/state.h"

#include "record_fixture.h"

#include <gmock/gmock.h>

namespace record_test {
namespace {

using ui::test::byHint;
using ui::test::byIcon;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;

// Drives the form for today's merit record through its whole life: loading a book, ticking rows,
// saving, and adding or deleting own items. The service's replies are set up first, then open()
// loads the page, and tick() and save() act on it by widget key. Results are read from the
// recorded requests, the overlay's messages, the navigator's pops and the page's state. Request
// counts run on from the page's load, so the first save is request 2. In the state, groups without
// a value mean that there is no form, which differs from a form with no groups.
class RecordCreateTest : public RecordTest {
  protected:
    // The tests use three kinds of "complete": 1 shows a form that saves, 0 shows the card for a
    // finished day, and 7 shows a form whose save icon does nothing.
    void open(int book, int complete, int requests = 1) {
        signIn();
        openRoute("record_create_page", {{"id", book}, {"complete", complete}});
        settleRequests(requests);
    }
    std::vector<QByteArray> targets() {
        std::vector<QByteArray> out;
        for (const Request& r : server.requests()) out.push_back(r.method + " " + r.target);
        return out;
    }
    // Needs at least one recorded request to the path, because last() may not be called on an
    // empty list. Call it after settleRequests().
    Request lastTo(const QByteArray& path) { return requestsTo(path).last(); }
    // The group is the middle part of the row's key and the row counts from 0: tick("1_17", 0)
    // ticks "row:1_17:0". A book without item groups uses its bare id, as in tick("4", 0).
    void tick(const std::string& group, int row) {
        tester->setChecked(byKey("row:" + group + ":" + std::to_string(row)), true);
        tester->settle();
    }
    // The number is the total since the server began counting, load included, not the requests of
    // this save alone.
    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }
    std::shared_ptr<RecordCreateState> state() { return topState<RecordCreateState>(); }
};

TEST_F(RecordCreateTest, ShowsTheFormOfTheBook) {
    // The latest record is from an earlier day. One from today would leave the page without a
    // form.
    answerBook(1, bookData(bookOne(), Json::array(), "2025-11-30T21:00:00"));
    open(1, 1);

    EXPECT_EQ(only().target, "/api/auth/merit/1");
    EXPECT_EQ(only().header("authorization"), "Bearer old-token");
    EXPECT_TRUE(tester->exists(byText("填写功过格")));
    // Each group gives its name, its two column captions and then its items. The captions differ
    // by group: "做到" and "未做到" for the first, "没有违犯" and "有违犯" for the second.
    const std::vector<std::string> expected = {"早课", "做到", "未做到", "早起诵经", "念佛千声",
                                               "戒除", "没有违犯", "有违犯", "不妄语"};
    EXPECT_EQ(tester->textsIn(byKey("recordGroups")), expected);
    // Kind 1 rows carry no delete icon; book 1 has no add-item menu.
    EXPECT_FALSE(tester->exists(byIcon(ui::icons::deleteIcon)));
    EXPECT_FALSE(tester->exists(byKey("addItemMenu")));
    EXPECT_EQ(overlay(), (std::vector<Overlay::Event>{{Overlay::Kind::loading, "加载中..."},
                                                      {Overlay::Kind::dismissed, ""}}));
    EXPECT_THAT(console.printed(), ::testing::HasSubstr("RecordCreatePage Lifecycle.initState \n"));
}

TEST_F(RecordCreateTest, TicksAreSentGroupByGroupInDisplayOrder) {
    answerBook(1, bookData(bookOne()));  // no record yet: the form is built
    server.route("POST", "/api/auth/merit/", [](const Request&) { return okJson(nullptr); });
    open(1, 1);

    // The ticks are made against the display order, so the body's "12" before "9" can only come
    // from the order of the groups.
    tick("1_17", 0);  // item 9, ticked first
    tick("1_16", 0);  // item 12
    save(2);

    const Request saved = lastTo("/api/auth/merit/");
    EXPECT_EQ(saved.method, "POST");
    EXPECT_EQ(saved.header("content-type"), "application/json");
    // The text is compared byte for byte: item ids go out as strings, the book id as a number.
    EXPECT_EQ(saved.body, R"({"check_item":["12","9"],"merit":1})");
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    EXPECT_EQ(tester->navigator().pops().size(), 1u);
    EXPECT_FALSE(loadingShows());
}

// The form closes only once its "提交成功" has gone.
TEST_F(RecordCreateTest, TheSavedFormClosesOnceItsMessageHasBeenSeen) {
    answerBook(1, bookData(bookOne()));
    server.route("POST", "/api/auth/merit/", [](const Request&) { return okJson(nullptr); });
    open(1, 1);
    // Switched off only after the load has settled, so that the load's own overlay is not held up.
    // From here a message stays until completeMessage() is called.
    tester->overlay().autoComplete = false;
    save(2);
    ASSERT_EQ(tester->overlay().current(), (Overlay::Event{Overlay::Kind::info, "提交成功"}));
    EXPECT_TRUE(tester->navigator().pops().empty());
    tester->overlay().completeMessage();
    tester->settle();
    // The form closes once and hands back an empty value.
    EXPECT_EQ(tester->navigator().pops(), std::vector<ui::Value>{ui::Value()});
}

TEST_F(RecordCreateTest, TickAllSendsTheGroupsItems) {
    answerBook(5, bookData(bookFive(), ownItems()));
    open(5, 1);
    tester->tap(byKey("checkAll:5_2"));
    tester->settle();
    save(2);
    // Only the two own items are sent. The book's check items are in another group and stay out.
    EXPECT_EQ(lastTo("/api/auth/merit/").body, R"({"check_item":["9001","9002"],"merit":5})");
}

TEST_F(RecordCreateTest, ARowClearedAfterTickAllIsLeftOut) {
    answerBook(4, bookData(bookJson(4, Json::array(), {item(401, "不杀生", 4), item(402, "不偷盗", 4)})));
    open(4, 1);
    tester->tap(byKey("checkAll:4"));
    tester->settle();
    // Row 0 is item 401, so 402 alone remains. Ticking all sets the single rows and does not
    // override a later change to one of them.
    tester->setChecked(byKey("row:4:0"), false);
    tester->settle();
    save(2);
    EXPECT_EQ(lastTo("/api/auth/merit/").body, R"({"check_item":["402"],"merit":4})");
}

TEST_F(RecordCreateTest, Book6WithoutOwnItemsSubmitsAnEmptySelection) {
    answerBook(6, bookData(bookJson(6, Json::array(), Json::array())));
    open(6, 1);
    // The form exists here but has no groups, so a save still goes out with an empty list. The
    // cases below have no form at all and send nothing.
    EXPECT_TRUE(tester->textsIn(byKey("recordGroups")).empty());
    save(2);
    EXPECT_EQ(lastTo("/api/auth/merit/").body, R"({"check_item":[],"merit":6})");
}

struct NoFormCase {
    const char* name;
    int book;
    Json data;
    bool today;  // the latest record is from today
    friend void PrintTo(const NoFormCase& c, std::ostream* os) { *os << c.name; }
};

class RecordCreateNoForm : public RecordCreateTest, public ::testing::WithParamInterface<NoFormCase> {};

// Without a form, saving sends nothing: the book has none, or today's record exists.
TEST_P(RecordCreateNoForm, SavingSendsNothing) {
    Json data = GetParam().data;
    // The date is filled in here because the table's values are built when the tests are
    // registered, before a fixture is set up.
    if (GetParam().today) data["last_merit_grade"] = {{"id", 3}, {"created_at", todayAt("06:30:00")}};
    answerBook(GetParam().book, data);
    open(GetParam().book, 1);
    // No value, rather than an empty list: this is what separates "no form" from the empty form of
    // book 6.
    EXPECT_FALSE(state()->groups.has_value());
    EXPECT_TRUE(tester->textsIn(byKey("recordGroups")).empty());
    tester->tap(byKey("save"));
    tester->settle();
    // The single request is the load of the book.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(errors().empty());
}

// Book 2 does bring a check item, and book 4 gets a form from data of the same shape, so it is the
// book's id that leaves it without one.
INSTANTIATE_TEST_SUITE_P(
    Books, RecordCreateNoForm,
    ::testing::Values(NoFormCase{"unknownBook", 2, bookData(bookJson(2, Json::array(), {item(1, "x", 2)})), false},
                      NoFormCase{"todaysRecordExists", 1, bookData(bookOne()), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordCreateTest, ARecordOfTodayInUtcIsTodayInLocalTime) {
    // The sign in a POSIX zone text is reversed: CST-8 is eight hours ahead of UTC.
    const LocalZone zone("CST-8");
    // 22:00 UTC of the day before is 06:00 of today here.
    const std::string yesterdayUtc = dayTextAt(clock.epochMs() - 86'400'000) + "T22:00:00Z";
    // Checks the arranged date first: if the conversion did not land on today, the result below
    // would say nothing about the page.
    ASSERT_EQ(dayText(yesterdayUtc), today());
    answerBook(1, bookData(bookOne(), Json::array(), yesterdayUtc));
    open(1, 1);
    // Comparing the plain date texts would take the record for yesterday's and build the form.
    EXPECT_FALSE(state()->groups.has_value());
}

TEST_F(RecordCreateTest, DoneTodayShowsTheCardWhateverTheLoadYields) {
    // There is no record for today in this reply, so the load by itself would yield a form; the
    // argument 0 decides for the card.
    answerBook(1, bookData(bookOne()));
    open(1, 0);
    EXPECT_TRUE(tester->exists(byText("今日功过格")));
    EXPECT_TRUE(tester->exists(byText("今日已完成")));
    EXPECT_FALSE(tester->exists(byKey("save")));
    EXPECT_FALSE(tester->exists(byKey("recordGroups")));

    tester->tap(byText("评量表"));
    tester->settle();
    const auto push = tester->navigator().lastPush();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->route, "record_main_page");
    // Only the book id is passed on, not "complete".
    EXPECT_EQ(push->args, (ui::Args{{"id", 1}}));
}

TEST_F(RecordCreateTest, OnlyComplete1Saves) {
    // Any other value shows the form with a save icon that does nothing.
    answerBook(4, bookData(bookJson(4, Json::array(), {item(401, "不杀生", 4)})));
    // 7 stands for any value other than 0 and 1.
    open(4, 7);
    EXPECT_TRUE(tester->exists(byText("填写功过格")));
    EXPECT_TRUE(tester->exists(byText("不杀生")));
    tester->tap(byKey("save"));
    tester->settle();
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(RecordCreateTest, TheAddItemMenuIsOnBooks5And6Only) {
    // Book 4 is the counterexample: it has the save icon but not the menu.
    for (const int book : {4, 5, 6}) {
        answerBook(book, bookData(bookJson(book, Json::array(), Json::array())));
        openRoute("record_create_page", {{"id", book}, {"complete", 1}});
        tester->settle();
        EXPECT_EQ(tester->exists(byKey("addItemMenu")), book != 4) << book;
        EXPECT_TRUE(tester->exists(byKey("save"))) << book;
    }
}

struct SaveFailure {
    const char* name;
    Response reply;
    const char* error;
    friend void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }
};

class RecordCreateSaveFailure : public RecordCreateTest, public ::testing::WithParamInterface<SaveFailure> {};

TEST_P(RecordCreateSaveFailure, ShowsTheTextAndStaysOpen) {
    answerBook(4, bookData(bookJson(4, Json::array(), {item(401, "不杀生", 4)})));
    // The reply is copied into the handler, which runs after this statement, when the page saves.
    server.route("POST", "/api/auth/merit/", [reply = GetParam().reply](const Request&) { return reply; });
    open(4, 1);
    tick("4", 0);
    save(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().error}));
    EXPECT_TRUE(infos().empty());
    EXPECT_TRUE(tester->navigator().pops().empty());
    EXPECT_FALSE(loadingShows());
    // The ticks stay as they were.
    EXPECT_EQ(tickedIds(*state()->groups), (std::vector<std::string>{"401"}));
}

// Two texts tell the failures apart. A failed request, by status or by a lost connection, gives
// the first; a reply that arrives but lacks code 200 gives "提交失败", also when the code is missing
// or the body is a list. The service's own message, such as "勾选有误", is not shown.
INSTANTIATE_TEST_SUITE_P(
    Replies, RecordCreateSaveFailure,
    ::testing::Values(SaveFailure{"serverError", Response::json(R"({"message":"x"})", 500, "Internal Server Error"),
                                  "請註冊正式賬戶..."},
                      SaveFailure{"dropped", Response::dropBeforeReply(), "請註冊正式賬戶..."},
                      SaveFailure{"codeNot200", Response::json(R"({"code":422,"message":"勾选有误"})"), "提交失败"},
                      SaveFailure{"noCode", Response::json(R"({"message":"ok"})"), "提交失败"},
                      SaveFailure{"notAnObject", Response::json(R"([1,2])"), "提交失败"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadFailure {
    const char* name;
    Response reply;
    // Cases that do not depend on a book's layout use 4. The others name the book whose form reads
    // the broken part: 1 for item groups, 5 for own items.
    int book = 4;
    friend void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }
};

class RecordCreateLoadFailure : public RecordCreateTest, public ::testing::WithParamInterface<LoadFailure> {};

// A book that did not come, or came in a shape the form cannot be built from, is said so: the form
// is never left empty without a word.
TEST_P(RecordCreateLoadFailure, SaysSoAndLeavesNoForm) {
    // The path is put together from the case's book, so a request for another book would not get
    // this reply.
    server.route("GET", QByteArray("/api/auth/merit/") + QByteArray::number(GetParam().book),
                 [reply = GetParam().reply](const Request&) { return reply; });
    open(GetParam().book, 1);
    EXPECT_EQ(errors(), (std::vector<std::string>{"数据请求失败了..."}));
    // A load that breaks halfway must not leave a partly built form behind.
    EXPECT_FALSE(state()->groups.has_value());
    EXPECT_TRUE(tester->textsIn(byKey("recordGroups")).empty());
    EXPECT_FALSE(loadingShows());
}

// The first item is sound and only the second is broken, so these cases show that one unreadable
// own item fails the whole load instead of being dropped.
Response bookFiveWithOwnItem(Json own) {
    return okJson(bookData(bookFive(), {item(9001, "抄写经文一页", 5), std::move(own)}));
}

// Apart from the first two, these replies arrive with status 200 and still end in the text for a
// failed request: to the user, a shape that cannot be read is the same as no answer.
INSTANTIATE_TEST_SUITE_P(
    Replies, RecordCreateLoadFailure,
    ::testing::Values(LoadFailure{"serverError", Response::json("{}", 500, "Internal Server Error")},
                      LoadFailure{"dropped", Response::dropBeforeReply()},
                      LoadFailure{"noData", Response::json(R"({"code":200})")},
                      LoadFailure{"wrongShape", Response::json(R"({"code":200,"data":{"merit":[]}})")},
                      LoadFailure{"noBook", okJson({{"custom_merit_items", Json::array()}}), 5},
                      LoadFailure{"groupWithoutId", okJson(bookData(bookJson(1, Json::array({Json{{"name", "早课"}}}), Json::array()))),
                                  1},
                      // An own item whose book id is a text.
                      LoadFailure{"ownItemMeritAsText",
                                  bookFiveWithOwnItem({{"id", 9002}, {"merit", "5"}, {"item", "步行上下班"}}), 5},
                      LoadFailure{"ownItemIdAsText", bookFiveWithOwnItem({{"id", "x"}, {"item", "y"}}), 5},
                      LoadFailure{"ownItemTextAsNumber", bookFiveWithOwnItem({{"id", 9002}, {"item", 7}}), 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays a service that remembers its own items: handlers that add or delete change the list, and
// the next load of book 5 returns it as it then is. A test can thus tell a real reload from a page
// that only edits its own copy.
class RecordCreateOwnItems : public RecordCreateTest {
  protected:
    // Book 5 whose own items are the service's list.
    void openBookFive() {
        // The handler keeps the fixture rather than a copy of the list, so each load sends the
        // list's current content.
        server.route("GET", "/api/auth/merit/5", [this](const Request&) { return okJson(bookData(bookFive(), own)); });
        open(5, 1);
    }
    void openDialog() {
        tester->choose(byKey("addItemMenu"), "新增功课");
        tester->settle();
    }
    // GoogleTest builds a new fixture for each test, so changes to the list do not carry over.
    Json own = ownItems();
};

TEST_F(RecordCreateOwnItems, AnAddedItemReloadsTheFormUnticked) {
    server.route("POST", "/api/auth/merit_item", [this](const Request&) {
        // Added before the reply is returned, so the reload that follows the reply already finds
        // the item.
        own.push_back(item(9010, "新功课", 5));
        return okJson(Json{{"id", 9010}});
    });
    openBookFive();
    // Ticked before the item is added, so that the empty selection at the end shows that the
    // reload built the form anew.
    tick("5_1", 0);
    openDialog();
    ASSERT_TRUE(tester->dialogs().isOpen());
    EXPECT_TRUE(tester->exists(byText("填写名称")));
    tester->enterText(byHint("功课名称"), "新功课");
    tester->tap(byText("保存"));
    // Three requests in all: the load, the added item and the reload.
    settleRequests(3);

    const Request added = lastTo("/api/auth/merit_item");
    EXPECT_EQ(added.header("content-type"), "application/json");
    EXPECT_EQ(added.body, R"({"merit":5,"item":"新功课"})");
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    EXPECT_FALSE(tester->dialogs().isOpen());
    EXPECT_EQ(requestsTo("/api/auth/merit/5").size(), 2);
    EXPECT_TRUE(tester->exists(byText("新功课")));
    EXPECT_TRUE(tickedIds(*state()->groups).empty());
    // The name input keeps its text.
    EXPECT_EQ(state()->itemNameController->text(), "新功课");
    EXPECT_FALSE(loadingShows());
}

// The form loads again only once "提交成功" has gone: the load's busy text would take its place.
TEST_F(RecordCreateOwnItems, AnAddedItemIsSaidSoBeforeTheFormLoadsAgain) {
    // This handler leaves the list alone, because the test is about when the reload happens and
    // not what it brings.
    server.route("POST", "/api/auth/merit_item", [](const Request&) { return okJson(Json{{"id", 9010}}); });
    openBookFive();
    openDialog();
    tester->enterText(byHint("功课名称"), "新功课");
    // Keeps "提交成功" on screen, so that the moment before it goes can be examined.
    tester->overlay().autoComplete = false;
    tester->tap(byText("保存"));
    // The load and the added item. The third request may come only after completeMessage().
    settleRequests(2);
    EXPECT_FALSE(tester->dialogs().isOpen()) << "the dialog closes at once";
    ASSERT_EQ(tester->overlay().current(), (Overlay::Event{Overlay::Kind::info, "提交成功"}));
    EXPECT_EQ(requestsTo("/api/auth/merit/5").size(), 1);
    tester->overlay().completeMessage();
    settleRequests(3);
    EXPECT_EQ(requestsTo("/api/auth/merit/5").size(), 2);
}

TEST_F(RecordCreateOwnItems, AnEmptyNameSendsNothing) {
    openBookFive();
    openDialog();
    tester->tap(byText("保存"));
    tester->settle();
    EXPECT_EQ(errors(), (std::vector<std::string>{"请输入功课名称"}));
    // The name is checked before anything is sent, so the count stays at the load.
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(tester->dialogs().isOpen());
}

TEST_F(RecordCreateOwnItems, AFailedAddKeepsTheDialogOpen) {
    const std::vector<std::pair<Response, std::string>> cases = {
        {Response::json("{}", 500, "Internal Server Error"), "請註冊正式賬戶..."},
        {Response::json(R"({"code":422,"message":"项目名称不能为空"})"), "提交失败"},
    };
    // The handler refers to this variable, so each round changes the reply by assigning to it,
    // without a new route.
    Response answer;
    server.route("POST", "/api/auth/merit_item", [&answer](const Request&) { return answer; });
    openBookFive();
    int requests = 1;
    for (const auto& [reply, error] : cases) {
        answer = reply;
        // Each round opens the dialog again, because the one before ended by closing it.
        openDialog();
        tester->enterText(byHint("功课名称"), "晨跑");
        tester->tap(byText("保存"));
        settleRequests(++requests);
        EXPECT_EQ(errors().back(), error);
        EXPECT_TRUE(tester->dialogs().isOpen());
        // Stays at 1 through both rounds: a failed add does not load the form again.
        EXPECT_EQ(requestsTo("/api/auth/merit/5").size(), 1);
        tester->tap(byText("关闭"));
        tester->settle();
    }
}

TEST_F(RecordCreateOwnItems, ClosingTheDialogKeepsTheTypedName) {
    openBookFive();
    openDialog();
    tester->enterText(byHint("功课名称"), "晨跑");
    tester->tap(byText("关闭"));
    tester->settle();
    EXPECT_FALSE(tester->dialogs().isOpen());
    // Closing without saving also ends the dialog with "yes", so that result does not mean that an
    // item was added.
    EXPECT_EQ(tester->dialogs().results().back(), ui::Value("yes"));
    openDialog();
    // The text outlives the dialog because its controller is kept in the page's state.
    EXPECT_EQ(tester->find(byHint("功课名称")).get<ui::TextFieldProps>().controller->text(), "晨跑");
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(RecordCreateOwnItems, DeletingAsksFirst) {
    server.route("DELETE", "/api/auth/merit_item/{id}", [this](const Request&) {
        // Removes the first item whatever id was asked for, which fits only because the test
        // deletes row 0, item 9001.
        own.erase(own.begin());
        return okJson(nullptr);
    });
    openBookFive();
    // One icon for each of the two own items; the book's check items have none.
    EXPECT_EQ(tester->count(byIcon(ui::icons::deleteIcon)), 2);

    // "否" sends nothing.
    tester->tap(byKey("delete:5_2:0"));
    tester->settle();
    EXPECT_TRUE(tester->exists(byText("确定要删除吗？")));
    tester->tap(byText("否"));
    tester->settle();
    EXPECT_EQ(server.requestCount(), 1);

    // Declining has closed the question, so the delete has to be asked for again.
    tester->tap(byKey("delete:5_2:0"));
    tester->settle();
    tester->tap(byText("是"));
    // The load, the delete and the reload; the declined attempt added none.
    settleRequests(3);
    const Request deleted = lastTo("/api/auth/merit_item/9001");
    EXPECT_EQ(deleted.method, "DELETE");
    EXPECT_EQ(requestsTo("/api/auth/merit/5").size(), 2);
    EXPECT_FALSE(tester->exists(byText("抄写经文一页")));
    EXPECT_TRUE(tester->exists(byText("步行上下班")));
    EXPECT_TRUE(std::find(overlay().begin(), overlay().end(), Overlay::Event{Overlay::Kind::loading, "删除中..."}) !=
                overlay().end());
    EXPECT_TRUE(errors().empty());
}

TEST_F(RecordCreateOwnItems, AFailedDeleteDoesNotReload) {
    server.route("DELETE", "/api/auth/merit_item/{id}",
                 [](const Request&) { return Response::json("{}", 404, "Not Found"); });
    openBookFive();
    // Row 1 of the own items is 9002, the id expected in the path below.
    tester->tap(byKey("delete:5_2:1"));
    tester->settle();
    tester->tap(byText("是"));
    settleRequests(2);
    EXPECT_EQ(lastTo("/api/auth/merit_item/9002").method, "DELETE");
    EXPECT_EQ(errors(), (std::vector<std::string>{"失败了"}));
    // Still the first load only: after a failed delete the form stays as it was.
    EXPECT_EQ(requestsTo("/api/auth/merit/5").size(), 1);
    EXPECT_FALSE(loadingShows());
}

}  // namespace
}  // namespace record_test
