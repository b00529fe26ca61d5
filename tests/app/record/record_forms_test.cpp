// How the record pages turn replies into forms and rows: the groups of each merit book, the ticks
// of a stored day, the counts of the evaluation table, the day texts that decide "today", and the
// group reducers that the tick buttons and rows drive.

#include "pages/record/checkitem/action.h"
#include "pages/record/checkitem/component.h"
#include "pages/record/create/build_list.h"
#include "pages/record/edit/page.h"
#include "pages/record/main/page.h"
#include "utils/day_text.h"

#include "record_fixture.h"

#include <gmock/gmock.h>

namespace record_test {
namespace {

// What a test looks at of a group: key, title, labels, kind and the rows as "id:item".
struct GroupView {
    std::string uniqueId;
    std::string title;
    std::int64_t groupId;
    std::string labels;
    std::int64_t kind;
    std::vector<std::string> rows;
    friend bool operator==(const GroupView&, const GroupView&) = default;
    friend void PrintTo(const GroupView& g, std::ostream* os) {
        *os << g.uniqueId << " " << g.title << " " << g.groupId << " " << g.labels << " kind " << g.kind << " [";
        for (const auto& r : g.rows) *os << r << " ";
        *os << "]";
    }
};

std::vector<GroupView> viewOf(const CheckGroups& groups) {
    std::vector<GroupView> out;
    for (const auto& g : groups) {
        GroupView v{g->uniqueId, g->title.value_or("<none>"), g->groupId,
                    g->checkAllLabel + "/" + g->uncheckAllLabel, g->kind, {}};
        for (const auto& row : *g->records)
            v.rows.push_back(std::to_string(row.id) + ":" + row.item + (row.checked ? ":ticked" : ""));
        out.push_back(std::move(v));
    }
    return out;
}

my_merit::MyMerit meritOf(const Json& data) {
    return my_merit::MyMerit::fromJson(data);
}

struct BuildCase {
    const char* name;
    Json data;
    std::optional<std::vector<GroupView>> groups;  // none: the book has no form
    friend void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }
};

class BuildList : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BuildList, BuildsTheGroupsOfTheBook) {
    const std::optional<CheckGroups> groups = record_create::_buildList(meritOf(GetParam().data));
    ASSERT_EQ(groups.has_value(), GetParam().groups.has_value());
    if (groups) {
        EXPECT_EQ(viewOf(*groups), *GetParam().groups);
    }
}

const std::vector<GroupView> kBookOneGroups = {
    {"1_16", "早课", 16, "做到/未做到", 1, {"12:早起诵经", "13:念佛千声"}},
    {"1_17", "戒除", 17, "没有违犯/有违犯", 1, {"9:不妄语"}},
};

INSTANTIATE_TEST_SUITE_P(
    Books, BuildList,
    ::testing::Values(
        // Only the item groups; the ungrouped item 99 is not shown.
        BuildCase{"book1", bookData(bookOne()), kBookOneGroups},
        BuildCase{"book3",
                  bookData(bookJson(3,
                                    {group(15, "孝养父母", 3, {item(301, "问候父母", 3)}),
                                     group(31, "慈心不杀", 3, {item(305, "素食一餐", 3)})},
                                    Json::array())),
                  std::vector<GroupView>{{"3_15", "孝养父母", 15, "做到/未做到", 1, {"301:问候父母"}},
                                         {"3_31", "慈心不杀", 31, "没有违犯/有违犯", 1, {"305:素食一餐"}}}},
        BuildCase{"book3WithoutGroups", bookData(bookJson(3, Json::array(), {item(1, "x", 3)})),
                  std::vector<GroupView>{}},
        BuildCase{"book4",
                  bookData(bookJson(4, Json::array(), {item(401, "不杀生", 4), item(402, "不偷盗", 4)})),
                  std::vector<GroupView>{{"4", "十善业道", 4, "做到/未做到", 1, {"401:不杀生", "402:不偷盗"}}}},
        BuildCase{"book5WithOwnItems", bookData(bookFive(), ownItems()),
                  std::vector<GroupView>{
                      {"5_1", "正修功课", 1, "做到/未做到", 1, {"501:听经一小时", "502:读经半小时"}},
                      {"5_2", "自我作业", 2, "做到/未做到", 2, {"9001:抄写经文一页", "9002:步行上下班"}}}},
        BuildCase{"book5WithoutOwnItems", bookData(bookFive()),
                  std::vector<GroupView>{
                      {"5_1", "正修功课", 1, "做到/未做到", 1, {"501:听经一小时", "502:读经半小时"}}}},
        BuildCase{"book6WithOwnItems",
                  bookData(bookJson(6, Json::array(), Json::array()), {item(9003, "读书三十分钟", 6)}),
                  std::vector<GroupView>{{"6_2", "自我作业", 2, "做到/未做到", 2, {"9003:读书三十分钟"}}}},
        BuildCase{"book6WithoutOwnItems", bookData(bookJson(6, Json::array(), Json::array())),
                  std::vector<GroupView>{}},
        BuildCase{"unknownBook", bookData(bookJson(2, Json::array(), {item(1, "x", 2)})), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildListFaults, ShapesThatCannotBeAFormAreErrors) {
    const std::vector<Json> broken = {
        Json{{"custom_merit_items", Json::array()}},                                          // no book
        bookData(bookJson(1, {Json{{"name", "无编号"}, {"item", Json::array()}}}, Json::array())),  // group id
        bookData(bookFive(), {Json{{"id", 9001}, {"merit", 5}, {"item", 7}}}),                // item not text
        bookData(bookFive(), {Json{{"id", "9001"}, {"merit", 5}, {"item", "x"}}}),            // id not number
    };
    for (const Json& data : broken)
        EXPECT_THROW(record_create::_buildList(meritOf(data)), models::JsonTypeError) << data.dump();
}

// A stored day as the editor loads it.
Json gradeData(const std::string& yes, Json book, Json own = Json::array(), Json merit = 5) {
    Json grade = {{"id", 7002}, {"merit", merit}, {"grade", 60}, {"yes", yes}, {"no", ""}};
    return {{"meritGrade", std::move(grade)}, {"merit", std::move(book)}, {"custom_merit_items", std::move(own)}};
}

std::optional<EditedRecord> editOf(const Json& data) {
    return record_edit::_buildList(merit_grades::MeritGrades::fromJson(data));
}

TEST(EditBuildList, StoredTicksArePiecesComparedWhole) {
    const Json book = bookJson(4, Json::array(), {item(1, "一", 4), item(12, "十二", 4), item(15, "十五", 4)});
    struct Case {
        std::string yes;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"12;15;", {"1:一", "12:十二:ticked", "15:十五:ticked"}},  // the empty last piece ticks nothing
        {"12", {"1:一", "12:十二:ticked", "15:十五"}},              // "12" is not "1"
        {"", {"1:一", "12:十二", "15:十五"}},
        {"15;1;", {"1:一:ticked", "12:十二", "15:十五:ticked"}},
    };
    for (const Case& c : cases) {
        const auto record = editOf(gradeData(c.yes, book, Json::array(), 4));
        ASSERT_TRUE(record) << c.yes;
        ASSERT_EQ(record->groups.size(), 1u);
        EXPECT_EQ(viewOf(record->groups)[0].rows, c.rows) << c.yes;
    }
}

TEST(EditBuildList, GroupsOfEachBookWithOrdinaryLabelsAndNoDeleteIcons) {
    // Group 17 keeps "做到" / "未做到" here, unlike on today's form.
    const auto one = editOf(gradeData("12;9;", bookOne(), Json::array(), 1));
    ASSERT_TRUE(one);
    EXPECT_EQ(viewOf(one->groups), (std::vector<GroupView>{
                                       {"1_16", "早课", 16, "做到/未做到", 1, {"12:早起诵经:ticked", "13:念佛千声"}},
                                       {"1_17", "戒除", 17, "做到/未做到", 1, {"9:不妄语:ticked"}}}));

    // Book 5 without own items still has its (empty) own-items group, of kind 1.
    const auto five = editOf(gradeData("501;", bookFive()));
    ASSERT_TRUE(five);
    EXPECT_EQ(viewOf(five->groups),
              (std::vector<GroupView>{{"5_1", "正修功课", 1, "做到/未做到", 1, {"501:听经一小时:ticked", "502:读经半小时"}},
                                      {"5_2", "自我作业", 2, "做到/未做到", 1, {}}}));

    const auto six = editOf(gradeData("9003;", bookJson(6, Json::array(), Json::array()), {item(9003, "读书", 6)}, 6));
    ASSERT_TRUE(six);
    EXPECT_EQ(viewOf(six->groups), (std::vector<GroupView>{{"6_2", "自我作业", 2, "做到/未做到", 1, {"9003:读书:ticked"}}}));

    EXPECT_FALSE(editOf(gradeData("1;", bookJson(2, Json::array(), Json::array()), Json::array(), 2)));
}

TEST(EditBuildList, TheBookOfTheRecordIsSentBack) {
    // The stored day names its book; without it the book's own id serves.
    EXPECT_EQ(editOf(gradeData("", bookFive()))->meritId, 5);
    Json data = gradeData("", bookFive());
    data["meritGrade"].erase("merit");
    EXPECT_EQ(editOf(data)->meritId, 5);
}

TEST(EditBuildList, ARecordWithoutItsTicksIsAnError) {
    Json data = gradeData("", bookFive());
    data["meritGrade"].erase("yes");
    EXPECT_THROW(editOf(data), models::JsonTypeError);
}

TEST(EvaluationCounts, CountTheIdsOfAList) {
    const std::vector<std::pair<std::string, std::int64_t>> cases = {
        {"12;15;", 2}, {"12;", 1}, {"", 0}, {"12;15", 2}, {"101;102;103;", 3}, {";", 0}, {"7", 1}};
    for (const auto& [text, count] : cases) EXPECT_EQ(record_main::countIds(text), count) << text;
}

// The day a date-time text names, and whether it is today, in two local zones.
TEST(DayTexts, WrittenAsYearMonthDay) {
    const LocalZone zone("UTC0");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026-12-16", "2026-12-16"},
        {"2026-12-16T21:00:00", "2026-12-16"},
        {"2026-12-16 21:00:00", "2026-12-16"},
        {"2026-12-16T21:00", "2026-12-16"},
        {"2026-12-16T21:00:00.123456", "2026-12-16"},
        {"2026-02-03T08:00:00Z", "2026-02-03"},
        {"2026-2-3", ""},
        {"2026-02-30T08:00:00", ""},
        {"2026-12-16T25:00:00", ""},
        {"yesterday", ""},
        {"", ""},
    };
    for (const auto& [text, day] : cases) EXPECT_EQ(dayText(text), day) << text;
}

TEST(DayTexts, ZonedTimesAreTakenInLocalTime) {
    const LocalZone zone("CST-8");  // eight hours east of UTC, no daylight saving
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026-12-16T20:00:00Z", "2026-12-17"},
        {"2026-12-16T23:30:00.000000Z", "2026-12-17"},
        {"2026-12-16T20:00:00+08:00", "2026-12-16"},
        {"2026-12-16T01:00:00-05:00", "2026-12-16"},
        {"2026-12-16T20:00:00-0500", "2026-12-17"},
        {"2026-12-16T20:00:00", "2026-12-16"},  // no zone: already local
    };
    for (const auto& [text, day] : cases) EXPECT_EQ(dayText(text), day) << text;
    // 2026-12-16T20:00:00Z is the 17th here.
    EXPECT_EQ(dayTextAt(1'797'451'200'000), "2026-12-17");
}

// The group reducers as the page runs them: every group sees every action.
class GroupReducer : public ::testing::Test {
  protected:
    std::shared_ptr<CheckItemState> run(const std::shared_ptr<CheckItemState>& group, const fw::Action& action) {
        const auto* reducer = table.find(action.type());
        return reducer ? (*reducer)(group, action) : group;
    }
    static std::shared_ptr<CheckItemState> groupOf(std::string key, std::vector<std::int64_t> ids) {
        GgRows rows;
        for (const std::int64_t id : ids) rows.emplace_back("5_" + std::to_string(id), "项" + std::to_string(id), false, id);
        return record_create::makeGroup(std::move(key), "组", 1, std::move(rows));
    }
    static std::vector<bool> ticks(const CheckItemState& g) {
        std::vector<bool> out;
        for (const auto& r : *g.records) out.push_back(r.checked);
        return out;
    }
    fw::ReducerTable<CheckItemState> table = record_checkitem::buildReducer();
};

TEST_F(GroupReducer, BulkButtonsActOnTheirOwnGroupOnly) {
    const auto first = groupOf("5_1", {501, 502});
    const auto second = groupOf("5_2", {9001});
    const auto ticked = run(first, CheckItemActionCreator::onCheckedAll("5_1"));
    EXPECT_EQ(ticks(*ticked), (std::vector<bool>{true, true}));
    // A key that differs in its last character leaves the group as it was, the same object.
    EXPECT_EQ(run(second, CheckItemActionCreator::onCheckedAll("5_1")), second);
    EXPECT_EQ(ticks(*second), (std::vector<bool>{false}));
    EXPECT_EQ(ticks(*run(ticked, CheckItemActionCreator::onDischeckedAll("5_1"))), (std::vector<bool>{false, false}));
    // The state the action started from is not changed.
    EXPECT_EQ(ticks(*first), (std::vector<bool>{false, false}));
}

TEST_F(GroupReducer, AnEmptyGroupGetsANewStateAndStaysEmpty) {
    const auto empty = groupOf("5_2", {});
    const auto next = run(empty, CheckItemActionCreator::onCheckedAll("5_2"));
    EXPECT_NE(next, empty);
    EXPECT_TRUE(next->records->empty());
}

TEST_F(GroupReducer, ARowTickedByHandKeepsItsItemId) {
    const auto group = groupOf("5_1", {57, 58});
    // The row's view sends its position as id; the row keeps 57.
    const auto once = run(group, CheckItemActionCreator::onChecked(gg_record::GgRecord("5_1", "项57", true, 0)));
    EXPECT_EQ(ticks(*once), (std::vector<bool>{true, false}));
    EXPECT_EQ((*once->records)[0].id, 57);
    EXPECT_TRUE(once->changed);
    EXPECT_EQ(tickedIds({once}), (std::vector<std::string>{"57"}));
    // Toggled back: the flag is restored, the group stays marked as changed.
    const auto twice = run(once, CheckItemActionCreator::onChecked(gg_record::GgRecord("5_1", "项57", false, 0)));
    EXPECT_EQ(ticks(*twice), (std::vector<bool>{false, false}));
    EXPECT_TRUE(twice->changed);
    // Another group's row changes nothing here.
    EXPECT_EQ(run(group, CheckItemActionCreator::onChecked(gg_record::GgRecord("5_2", "x", true, 0))), group);
}

}  // namespace
}  // namespace record_test
