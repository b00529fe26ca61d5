// The lecture results: the request each pair of markers makes (the keyword kept one segment), the
// series cards, what a play button hands the player, and the failures.

#include "lecture_fixture.h"

#include "pages/lecture/results/state.h"

namespace lecture_test {
namespace {

using ::testing::ElementsAre;

// Serves made-up listings to the result list page and checks the request, the cards, the play
// button's arguments and the state after a failure. series() builds one complete row, listing()
// wraps rows in the answer's envelope, and a test stocks that answer before openResults() opens
// the page. The table-driven suites reuse this path, each varying one input: the page arguments,
// the row or the whole reply.
Json series(int id, Json extra = Json::object()) {
    Json row = {{"id", id},
                {"menuidparent", "02"},
                {"menuidchild", 37},
                {"voice", ""},
                {"titlealt", "净土大经科注"},
                {"speechdate", "2024-03-12"},
                {"speechplace", "松涛讲堂"},
                {"numbers", 12},
                {"mp4", 1},
                // Keys the page does not read may hold anything.
                {"hits", "many"}};
    // Applied last, so a key in `extra` replaces the default: {"numbers", 3} turns 12 into 3. It
    // can replace or add a key but not remove one, which is why the case without a voice erases it
    // afterwards.
    row.update(extra);
    return row;
}

// The page finds its rows under "sutables", then "data"; the failure cases break this nesting at
// different depths.
Json listing(Json rows) {
    return {{"code", 200}, {"message", "OK"}, {"sutables", {{"current_page", 1}, {"data", std::move(rows)}}}};
}

class ResultsTest : public LectureTest {
  protected:
    void openResults(ui::Args args) {
        // Takes over the player's route before any play button is tapped, so a test can judge the
        // button by its push alone.
        standInFor("video_play_page");
        openAndSettle("result_list_page", std::move(args));
    }
    // The texts of one card in display order: title, episode count, place, date.
    std::vector<std::string> card(int id) { return tester->textsIn(byKey("series:" + std::to_string(id))); }
};

class ResultsPath : public ResultsTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ResultsPath, AsksTheCatalogue) {
    catalogueAnswers(reply(listing(Json::array())));
    openResults(GetParam().args);
    EXPECT_THAT(targets(), ElementsAre(GetParam().target));
}

// An "id" of 9999 asks for a keyword search and is tested first, so 9999 in both arguments
// searches for the word "9999". Otherwise a "searchWord" of "9999" lists the category named by
// "id". Type 1 gives scope=tarvo and type 2 gives scope=all. A keyword is escaped whole, including
// a percent sign already in it: "%20" is sent as %2520. A lone "." or ".." is sent as %2E or
// %2E%2E, since in plain form it would be a dot segment that path resolution removes.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsPath,
    ::testing::Values(
        PathCase{"Category", {{"id", 111}, {"searchWord", "9999"}, {"type", 1}},
                 "/api/belrosa/v2/newcategory/111?scope=tarvo&per_page=1000"},
        PathCase{"CategoryOfTheSecondHall", {{"id", 111}, {"searchWord", "9999"}, {"type", 2}},
                 "/api/belrosa/v2/newcategory/111?scope=all&per_page=1000"},
        PathCase{"SearchWinsOverTheListingMarker", {{"id", 9999}, {"searchWord", "9999"}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/9999?scope=tarvo&per_page=1000"},
        PathCase{"Keyword", {{"id", 9999}, {"searchWord", "净土"}, {"type", 2}},
                 "/api/belrosa/v2/newcategorysearch/%E5%87%80%E5%9C%9F?scope=all&per_page=1000"},
        PathCase{"KeywordStaysOneSegment", {{"id", 9999}, {"searchWord", "a/b?c#d&e%20f"}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/a%2Fb%3Fc%23d%26e%2520f?scope=tarvo&per_page=1000"},
        PathCase{"KeywordOfSpaces", {{"id", 9999}, {"searchWord", "  "}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/%20%20?scope=tarvo&per_page=1000"},
        PathCase{"KeywordWithADot", {{"id", 9999}, {"searchWord", "v1.2"}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/v1.2?scope=tarvo&per_page=1000"},
        PathCase{"KeywordOfOneDot", {{"id", 9999}, {"searchWord", "."}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/%2E?scope=tarvo&per_page=1000"},
        PathCase{"KeywordOfTwoDots", {{"id", 9999}, {"searchWord", ".."}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/%2E%2E?scope=tarvo&per_page=1000"},
        // Not a dot segment: it names no other resource.
        PathCase{"KeywordOfThreeDots", {{"id", 9999}, {"searchWord", "..."}, {"type", 1}},
                 "/api/belrosa/v2/newcategorysearch/...?scope=tarvo&per_page=1000"},
        // No caller makes this: the catalogue root itself.
        PathCase{"NeitherMarker", {{"id", 5}, {"searchWord", "x"}, {"type", 1}}, "/api/belrosa/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsTest, ShowsOneCardPerSeries) {
    catalogueAnswers(reply(listing({series(5001), series(5002, {{"titlealt", "阿弥陀经要解"}, {"numbers", 3}})})));
    openResults({{"id", 111}, {"searchWord", "9999"}, {"type", 2}});
    // The title belongs to type 2.
    EXPECT_TRUE(tester->exists(inside(byKind(ui::kinds::appBar), byText("zover"))));
    EXPECT_EQ(card(5001), (std::vector<std::string>{"净土大经科注", "共12集", "松涛讲堂", "2024-03-12"}));
    EXPECT_EQ(card(5002), (std::vector<std::string>{"阿弥陀经要解", "共3集", "松涛讲堂", "2024-03-12"}));
    EXPECT_EQ(loadings(), (std::vector<std::string>{"加载中..."}));
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(ResultsTest, AbsentKeysShowAsEmptyText) {
    Json bare = {{"id", 7}};
    catalogueAnswers(reply(listing({bare})));
    openResults({{"id", 111}, {"searchWord", "9999"}, {"type", 1}});
    // The count's fixed text stays around an empty number, hence "共集" rather than an empty line.
    EXPECT_EQ(card(7), (std::vector<std::string>{"", "共集", "", ""}));
}

// `row` is the series as the catalogue lists it and `args` is the complete argument map the player
// must receive for it.
struct PlayCase {
    const char* name;
    Json row;
    ui::Args args;
};

class ResultsPlay : public ResultsTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(ResultsPlay, HandsThePlayerTheSeries) {
    catalogueAnswers(reply(listing({GetParam().row})));
    openResults({{"id", 111}, {"searchWord", "9999"}, {"type", 1}});
    tester->tap(byKey("play:5001"));
    tester->settle();
    EXPECT_EQ(lastPushRoute(), "video_play_page");
    // Compares whole maps, so an additional or absent argument fails as well as a wrong value.
    EXPECT_EQ(lastPushArgs(), GetParam().args);
}

// The voice is passed on as it was listed: "" stays an empty text and "0" stays "0". Without the
// key, the argument is still present but holds a default ui::Value, so the player can tell the two
// apart.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsPlay,
    ::testing::Values(
        // "numbers" carries the series id, not its episode count.
        PlayCase{"EmptyVoice", series(5001),
                 {{"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", 1}, {"voice", ""}, {"numbers", 5001}}},
        PlayCase{"Voice", series(5001, {{"voice", "0"}, {"mp4", 0}}),
                 {{"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", 0}, {"voice", "0"}, {"numbers", 5001}}},
        PlayCase{"NoVoice", [] { Json r = series(5001); r.erase("voice"); return r; }(),
                 {{"menuidparent", "02"}, {"menuidchild", 37}, {"mp4", 1}, {"voice", ui::Value()}, {"numbers", 5001}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ResultsFailure : public ResultsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ResultsFailure, ShowsNoRows) {
    catalogueAnswers(GetParam().answer());
    openResults({{"id", 9999}, {"searchWord", "净土"}, {"type", 1}});
    EXPECT_EQ(errors(), GetParam().errors);
    EXPECT_FALSE(overlayLeftUp());
    // The items are unset, not an empty list. This holds for an answer with no rows as well, so
    // readers of the state must test the pointer before using it.
    EXPECT_FALSE(topState<ResultListState>()->items);
    EXPECT_TRUE(tester->textsIn(byKey("series")).empty());
}

// Only the 404 and the dropped connection show a text; a 200 answer that cannot be used leaves the
// page empty without a message. One bad row spoils the whole list: in NumbersAsText series 1 is
// well formed, yet it is not shown because series 2 has its count as text.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultsFailure,
    ::testing::Values(
        FailureCase{"NotFound", [] { return Response::status(404, "Not Found"); }, {"数据请求失败了..."}},
        FailureCase{"Dropped", [] { return Response::dropBeforeReply(); }, {"数据请求失败了..."}},
        FailureCase{"NoSutables", [] { return reply({{"code", 200}}); }, {}},
        FailureCase{"NoRows", [] { return reply(listing(Json::array())); }, {}},
        FailureCase{"RowsNotAList", [] { return reply({{"sutables", {{"data", "none"}}}}); }, {}},
        FailureCase{"NumbersAsText", [] { return reply(listing({series(1), series(2, {{"numbers", "3"}})})); }, {}},
        FailureCase{"NotJson", [] { return Response::text("<html>busy</html>", 200, "OK"); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lecture_test
