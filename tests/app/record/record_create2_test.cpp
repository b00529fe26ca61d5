// The flat checklist of done items: what it lists, when it lists it, what a save sends, and its
// failures.

#include "pages/record/create2/state.h"

#include "record_fixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>

namespace record_test {
namespace {

using ui::test::byKey;
using ui::test::byText;

class Create2Test : public RecordTest {
  protected:
    void openList(int book, int requests = 1) {
        signIn();
        openRoute("record_create2_page", {{"id", book}});
        settleRequests(requests);
    }
    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }
    std::shared_ptr<Create2IndexState> state() { return topState<Create2IndexState>(); }
    // The labels of the checklist's boxes, top to bottom.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (const ui::Node* box : tester->findAll(ui::test::inside(byKey("doneItems"), ui::test::byKind(ui::kinds::checkbox))))
            out.push_back(box->get<ui::CheckboxProps>().label);
        return out;
    }
};

TEST_F(Create2Test, ListsTheUngroupedItemsThenTheOwnItems) {
    answerBook(1, bookData(bookOne(), {item(9004, "早睡", 1)}, "2025-11-30T21:00:00"));
    openList(1);
    EXPECT_EQ(only().target, "/api/auth/merit/1");
    EXPECT_TRUE(tester->exists(byText("已完成课程")));
    // The item groups are not listed.
    EXPECT_EQ(labels(), (std::vector<std::string>{"不在分组里", "早睡"}));
}

// A record of an earlier day: the checklist is listed.
constexpr const char* kEarlier = "2025-11-30T21:00:00";

TEST_F(Create2Test, SavesTheTickedIdsAndStaysOpen) {
    answerBook(5, bookData(bookFive(), ownItems(), kEarlier));
    server.route("POST", "/api/auth/merit/", [](const Request&) { return okJson(nullptr); });
    openList(5);
    tester->setChecked(byKey("item:5_9002"), true);
    tester->setChecked(byKey("item:5_501"), true);
    tester->settle();
    save(2);
    // No "merit" member: the body holds the ids only, in list order.
    EXPECT_EQ(requestsTo("/api/auth/merit/").last().body, R"({"custom_done_ep":["501","9002"]})");
    EXPECT_EQ(infos(), (std::vector<std::string>{"提交成功"}));
    EXPECT_TRUE(tester->navigator().pops().empty());
    save(3);
    EXPECT_EQ(requestsTo("/api/auth/merit/").last().body, R"({"custom_done_ep":["501","9002"]})");
}

TEST_F(Create2Test, RowsOfTheSameKeyFlipTogether) {
    // An own item with the book id and the id of a check item.
    answerBook(5, bookData(bookFive(), {item(501, "同号的自订项", 5)}, kEarlier));
    openList(5);
    tester->setChecked(byKey("item:5_502"), true);
    tester->settle();
    ASSERT_EQ(state()->items->size(), 3u);
    tester->tap(byText("听经一小时"));
    tester->settle();
    std::vector<bool> ticks;
    for (const auto& row : *state()->items) ticks.push_back(row->checked);
    EXPECT_EQ(ticks, (std::vector<bool>{true, true, true}));
}

struct LastRecordCase {
    const char* name;
    // The reply's "last_merit_grade"; none: the member is left out.
    std::function<std::optional<Json>(const std::string& today)> last;
    bool listed;
};

class Create2LastRecord : public Create2Test, public ::testing::WithParamInterface<LastRecordCase> {};

// Only a latest record of another day lists the checklist. Without a record, or one without its
// date, the load ends with nothing listed and no message; a date that does not read names no day,
// which is never today.
TEST_P(Create2LastRecord, ListsTheChecklistOnlyAfterARecordOfAnotherDay) {
    Json data = bookData(bookFive());
    if (const std::optional<Json> last = GetParam().last(today())) {
        data["last_merit_grade"] = *last;
    } else {
        data.erase("last_merit_grade");
    }
    answerBook(5, data);
    openList(5);
    if (GetParam().listed) {
        EXPECT_EQ(labels(), (std::vector<std::string>{"听经一小时", "读经半小时"}));
    } else {
        EXPECT_FALSE(state()->items.has_value());
        EXPECT_TRUE(labels().empty());
        tester->tap(byKey("save"));
        tester->settle();
        EXPECT_EQ(server.requestCount(), 1) << "a save without a list sends nothing";
    }
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(infos().empty());
    EXPECT_FALSE(loadingShows());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Create2LastRecord,
    ::testing::Values(
        LastRecordCase{"EarlierDay",
                       [](const std::string&) -> std::optional<Json> { return Json{{"id", 1}, {"created_at", kEarlier}}; },
                       true},
        LastRecordCase{"Today",
                       [](const std::string& today) -> std::optional<Json> {
                           return Json{{"id", 1}, {"created_at", today + "T08:00:00"}};
                       },
                       false},
        LastRecordCase{"NullRecord", [](const std::string&) -> std::optional<Json> { return Json(nullptr); }, false},
        LastRecordCase{"NoRecord", [](const std::string&) -> std::optional<Json> { return std::nullopt; }, false},
        LastRecordCase{"RecordWithoutDate",
                       [](const std::string&) -> std::optional<Json> { return Json{{"id", 1}}; }, false},
        LastRecordCase{"DateThatDoesNotRead",
                       [](const std::string&) -> std::optional<Json> { return Json{{"id", 1}, {"created_at", "昨天"}}; },
                       true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Create2Test, FailuresShowTheirTexts) {
    server.route("GET", "/api/auth/merit/5", [](const Request&) { return Response::json("{}", 500, "Internal Server Error"); });
    openList(5);
    EXPECT_EQ(errors(), (std::vector<std::string>{"数据请求失败了..."}));
    EXPECT_FALSE(state()->items.has_value());

    server.clearRoutes();
    server.clearRequests();
    answerBook(5, bookData(bookFive(), Json::array(), kEarlier));
    Response answer;
    server.route("POST", "/api/auth/merit/", [&answer](const Request&) { return answer; });
    openList(5);
    tester->setChecked(byKey("item:5_501"), true);
    tester->settle();
    const std::vector<std::pair<Response, std::string>> cases = {
        {Response::json("{}", 500, "Internal Server Error"), "数据请求失败了..."},
        {Response::json(R"({"code":422})"), "提交失败"},
    };
    int requests = 1;
    for (const auto& [reply, error] : cases) {
        answer = reply;
        save(++requests);
        EXPECT_EQ(errors().back(), error);
        EXPECT_TRUE(state()->items->at(0)->checked);
        EXPECT_FALSE(loadingShows());
    }
}

}  // namespace
}  // namespace record_test
