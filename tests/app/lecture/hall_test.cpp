// The lecture hall: the tree of the hall asked for, its groups and category buttons, what a
// category and a search open, and the failures.

#include "lecture_fixture.h"

#include "pages/lecture/index/state.h"

namespace lecture_test {
namespace {

using ::testing::ElementsAre;

// Two top-level entries; the second level gives the groups, the third the buttons.
Json tree() {
    // The braces decide the shape: a list made only of pairs that begin with a string becomes an
    // object, other lists become arrays, so an array of one entry needs one more pair around it.
    // The empty list is written Json::array() because empty braces would not give an array.
    return {{"code", 200},
            {"message", "OK"},
            {"categories",
             {{{"TARVO_ID", 1},
               {"TARVO_NAME", "松涛讲堂"},
               {"categories",
                {{{"TARVO_ID", 11},
                  {"TARVO_NAME", "经典讲座"},
                  {"categories", {{{"TARVO_ID", 111}, {"TARVO_NAME", "净土经论"}}, {{"TARVO_ID", 112}, {"TARVO_NAME", "儒家经典"}}}}},
                 {{"TARVO_ID", 12}, {"TARVO_NAME", "其他"}, {"categories", Json::array()}}}}},
              {{"TARVO_ID", 2},
               {"TARVO_NAME", "第二部"},
               {"categories",
                {{{"TARVO_ID", 21}, {"TARVO_NAME", "专题"}, {"categories", {{{"TARVO_ID", 9999}, {"TARVO_NAME", "特别"}}}}}}}},
              // A top-level entry without groups adds none.
              {{"TARVO_ID", 3}, {"TARVO_NAME", "空"}}}}};
}

// A test sets catalogueAnswers before openHall, because opening the page sends the request and
// LectureTest's own handler answers 404.
class HallTest : public LectureTest {
  protected:
    // The results page is replaced before the hall opens, so a tap or search that pushes it shows
    // a placeholder whose start-up sends nothing to the catalogue.
    void openHall(int type) {
        standInFor("result_list_page");
        openAndSettle("lecture_index_page", {{"type", type}});
    }
    // Taps the button instead of submitting the field, since Enter starts no search.
    void search(const std::string& text) {
        tester->enterText(byKey("searchField"), text);
        tester->tap(byKey("search"));
        tester->settle();
    }
};

struct HallCase {
    const char* name;
    int type;
    const char* title;
    const char* target;
};

class HallKind : public HallTest, public ::testing::WithParamInterface<HallCase> {};

TEST_P(HallKind, AsksForTheTreeOfItsScopeUnderItsTitle) {
    catalogueAnswers(reply(tree()));
    openHall(GetParam().type);
    // Matches the whole list of requests, so a second request would fail here as well as a wrong
    // scope.
    EXPECT_THAT(targets(), ElementsAre(GetParam().target));
    // Looks only inside the app bar: "松涛讲堂" is also the name of the first top-level entry in
    // tree(), so a match elsewhere on the page would prove nothing about the title.
    EXPECT_TRUE(tester->exists(inside(byKind(ui::kinds::appBar), byText(GetParam().title))));
}

// Type 1 asks for scope=tarvo and the others for scope=all; 7 shows that the second form is the
// fallback and not tied to the value 2.
INSTANTIATE_TEST_SUITE_P(Table, HallKind,
                         ::testing::Values(HallCase{"First", 1, "松涛讲堂", "/api/belrosa/v2/newcategory?scope=tarvo"},
                                           HallCase{"Second", 2, "zover", "/api/belrosa/v2/newcategory?scope=all"},
                                           HallCase{"AnyOther", 7, "zover", "/api/belrosa/v2/newcategory?scope=all"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HallTest, ShowsEachGroupWithItsCategoryButtons) {
    catalogueAnswers(reply(tree()));
    openHall(1);
    // Together with the next check this means that the loading text was shown once and is no
    // longer up after the answer.
    EXPECT_EQ(loadings(), (std::vector<std::string>{"加载中..."}));
    EXPECT_FALSE(overlayLeftUp());
    EXPECT_TRUE(errors().empty());
    for (const char* heading : {"经典讲座", "其他", "专题"}) EXPECT_TRUE(tester->exists(byText(heading))) << heading;
    EXPECT_FALSE(tester->exists(byText("第二部"))) << "the top level only groups";
    // The group's key is built from its heading, and the vector comparison also fixes the order of
    // the buttons as that of the answer.
    EXPECT_EQ(tester->textsIn(byKey("group:经典讲座")), (std::vector<std::string>{"净土经论", "儒家经典"}));
    EXPECT_TRUE(tester->textsIn(byKey("group:其他")).empty()) << "a group without categories has no buttons";
}

// Each case sets either category or keyword and leaves the other null; the test branches on
// category alone.
struct OpenCase {
    const char* name;
    int hall;
    const char* category;  // the button tapped, or none
    const char* keyword;   // else the text searched for
    ui::Args args;         // of the results page
};

class HallOpens : public HallTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(HallOpens, TheResultsPageWithItsMarkers) {
    catalogueAnswers(reply(tree()));
    openHall(GetParam().hall);
    if (GetParam().category) {
        tester->tap(byText(GetParam().category));
        tester->settle();
    } else {
        search(GetParam().keyword);
    }
    EXPECT_EQ(lastPushRoute(), "result_list_page");
    // Compares the whole map, so an extra or missing argument fails too. If nothing was pushed,
    // lastPushArgs gives an empty map and the comparison fails instead of crashing.
    EXPECT_EQ(lastPushArgs(), GetParam().args);
}

// A category hands on its own id with the searchWord "9999", a search hands on the id 9999 with
// the typed text, and type repeats the hall's. So "儒家经典" gives 112 and "9999", while searching
// "净土" gives 9999 and "净土". The category "特别" and the keyword "9999", both in hall 1, therefore
// end in identical arguments.
INSTANTIATE_TEST_SUITE_P(
    Table, HallOpens,
    ::testing::Values(
        OpenCase{"Category", 1, "儒家经典", nullptr,
                 {{"id", 112}, {"searchWord", "9999"}, {"type", 1}}},
        OpenCase{"CategoryOfTheSecondHall", 2, "净土经论", nullptr,
                 {{"id", 111}, {"searchWord", "9999"}, {"type", 2}}},
        // The results page takes the id 9999 for a keyword search of "9999".
        OpenCase{"CategoryWithTheSearchMarker", 1, "特别", nullptr,
                 {{"id", 9999}, {"searchWord", "9999"}, {"type", 1}}},
        OpenCase{"Keyword", 2, nullptr, "净土",
                 {{"id", 9999}, {"searchWord", "净土"}, {"type", 2}}},
        OpenCase{"KeywordOfSpacesAsTyped", 1, nullptr, "  ",
                 {{"id", 9999}, {"searchWord", "  "}, {"type", 1}}},
        OpenCase{"KeywordOfTheListingMarker", 1, nullptr, "9999",
                 {{"id", 9999}, {"searchWord", "9999"}, {"type", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HallTest, AnEmptyFieldOrEnterStartsNoSearch) {
    catalogueAnswers(reply(tree()));
    openHall(1);
    tester->tap(byKey("search"));
    tester->settle();
    tester->enterText(byKey("searchField"), "净土");
    tester->submit(byKey("searchField"));
    tester->settle();
    // Checked once for both attempts: a page pushed by the tap on the empty field or by Enter
    // would still be on the stack.
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("lecture_index_page"));
    EXPECT_TRUE(topState<LectureState>()->searchFocus->hasFocus()) << "Enter moves the focus off the field";
}

class HallFailure : public HallTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HallFailure, LeavesTheListEmpty) {
    catalogueAnswers(GetParam().answer());
    openHall(1);
    EXPECT_EQ(errors(), GetParam().errors);
    EXPECT_FALSE(overlayLeftUp());
    // The state and the rendered list are checked separately, so neither stale items nor leftover
    // widgets pass.
    EXPECT_TRUE(topState<LectureState>()->items.empty());
    EXPECT_TRUE(tester->textsIn(byKey("hallGroups")).empty());
}

// The outcome depends on where the answer fails. A 500, a dropped connection and a 200 whose
// reason phrase is "Fine" instead of "OK" report the network error. A 200 "OK" whose body is not
// JSON, lacks categories or holds a wrong type reports nothing and only leaves the list empty.
INSTANTIATE_TEST_SUITE_P(
    Table, HallFailure,
    ::testing::Values(
        FailureCase{"Refused", [] { return Response::status(500, "Internal Server Error"); }, {"网路或数据服务器异常"}},
        FailureCase{"NotOk", [] { return Response::json(R"({"categories":[]})", 200, "Fine"); }, {"网路或数据服务器异常"}},
        FailureCase{"Dropped", [] { return Response::dropBeforeReply(); }, {"网路或数据服务器异常"}},
        FailureCase{"NoCategories", [] { return reply({{"code", 200}}); }, {}},
        FailureCase{"EmptyCategories", [] { return reply({{"code", 200}, {"categories", Json::array()}}); }, {}},
        FailureCase{"NotJson", [] { return Response::text("maintenance", 200, "OK"); }, {}},
        FailureCase{"WrongType",
                    [] {
                        // The id is the text "111" where tree() has the number 111. The fault sits
                        // at the third level, yet the well-formed group "组" above it is not shown
                        // either.
                        return reply({{"categories",
                                       {{{"categories", {{{"TARVO_NAME", "组"}, {"categories", {{{"TARVO_ID", "111"}}}}}}}}}}});
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lecture_test
