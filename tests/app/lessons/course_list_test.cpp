// The course list: the cards of the classroom answer with their done marks, the line menu and a
// line change, the failure texts, the episode chooser and the pages a card opens.

#include "lesson_fixture.h"
#include "pages/lesson/index/state.h"

namespace {

using namespace lesson_test;
using ui::test::byIcon;
using ui::test::byKey;
using ui::test::byText;
using ui::test::inside;

// Serves classroom answers to the course list page and checks the cards, the line menu, the
// episode chooser and the pages opened from a card. SetUp() routes the classroom request to
// `replies`, keyed by the line asked for, and openList() signs in, opens the page and waits for
// the first answer. Tests then look at both the page state and the shown widgets. A line change
// sends a second request, whose answer is looked up under the new line's number.
class CourseListTest : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        // The reply is looked up when a request arrives, so a test can change `replies` between
        // two requests. A request without "host" yields an empty text and finds replies[""]; a
        // line with no entry gets a 404.
        server.route("GET", "/api/auth/classroom", [this](const Request& r) {
            const std::string host = r.query().queryItemValue("host").toStdString();
            const auto found = replies.find(host);
            return found == replies.end() ? Response::notFound() : found->second;
        });
    }

    // Signing in comes first because the classroom request carries the session's token. Replies
    // must be stocked before this call.
    void openList() {
        signIn();
        openRoute("lesson_index_page");
        settleRequests(1);
    }

    std::shared_ptr<LessonIndexState> state() { return topState<LessonIndexState>(); }
    // For use after a successful load only: `items` is unset until then and is dereferenced here
    // without a check. An index past the end throws.
    const LessonItemState& card(std::size_t index) { return *state()->items->at(index); }

    // The "checked" values of a card's episode maps, in order.
    std::vector<bool> marks(const LessonItemState& item) {
        std::vector<bool> out;
        // Compared with a true value, so anything else stored under "checked" counts as not done;
        // a map without the key throws.
        for (const ui::ValueMap& media : item.medias) out.push_back(media.at("checked") == ui::Value(true));
        return out;
    }

    // Replies by the "host" query value ("" for the classroom without one).
    std::map<std::string, Response> replies;
};

// `doneEp` goes into the answer as it is, null included, and `marks` holds the expected state of
// each episode.
struct DoneCase {
    const char* name;
    Json doneEp;
    std::vector<bool> marks;  // episodes 1, 2, 3 of content 12
    // GoogleTest finds this when it prints a parameter, so a failure shows the case's name instead
    // of raw bytes.
    friend void PrintTo(const DoneCase& c, std::ostream* os) { *os << c.name; }
};

class CourseListDone : public CourseListTest, public ::testing::WithParamInterface<DoneCase> {};

// An episode is done when an element of "done_ep" is exactly "<content>_<ep>".
TEST_P(CourseListDone, MarksExactlyTheListedEpisodes) {
    replies[""] = reply(classroom(Json::array({unit(5, 12, 3, GetParam().doneEp)})));
    openList();
    ASSERT_EQ(state()->items->size(), 1u);
    EXPECT_EQ(marks(card(0)), GetParam().marks);

    // The chooser shows the same marks: a check mark for a done episode.
    tester->tap(byKey("episodes5"));
    // Counted from the expected marks rather than from the page state, so the widgets are checked
    // independently. FirstAndThird expects two check marks.
    const auto checks = std::count(GetParam().marks.begin(), GetParam().marks.end(), true);
    EXPECT_EQ(tester->count(inside(byKey("episodes"), byIcon(ui::icons::check))), checks);
}

// The text is split at ";" and each element is compared whole. "12_10" therefore does not mark
// episode 1, and " 12_1" marks nothing because the blank is not trimmed. Entries for content 13
// leave content 12 alone, and null means that nothing is done.
INSTANTIATE_TEST_SUITE_P(Table, CourseListDone,
                         ::testing::Values(DoneCase{"FirstAndThird", "12_1;12_3", {true, false, true}},
                                           DoneCase{"TenIsNotOne", "12_10", {false, false, false}},
                                           DoneCase{"LeadingBlank", " 12_1", {false, false, false}},
                                           DoneCase{"OtherContent", "13_1;13_2", {false, false, false}},
                                           DoneCase{"Absent", nullptr, {false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseListTest, ShowsOneCardPerUnitWithItsEpisodeMaps) {
    Json second = unit(6, 13, 1, "13_1");
    second["course"].erase("remark");
    replies[""] = reply(classroom(Json::array({unit(5, 12, 2, "12_2"), second})));
    openList();

    // Also shows that opening the list costs a single request.
    const Request request = only();
    EXPECT_EQ(request.target, "/api/auth/classroom");
    EXPECT_EQ(request.header("authorization"), "Bearer old-token");

    ASSERT_EQ(state()->items->size(), 2u);
    EXPECT_EQ(card(0).title, "JC12-课程12");
    EXPECT_EQ(card(0).remark, "每周二晚七点直播");
    EXPECT_EQ(card(1).remark, "") << "a course without a remark shows an empty line";
    EXPECT_EQ(card(0).attr, "https://media.example/line1");
    EXPECT_EQ(card(0).resourceAttr, "https://media.example/res1");
    EXPECT_TRUE(tester->exists(byText("JC12-课程12")));
    EXPECT_TRUE(tester->exists(byText("JC13-课程13")));

    // The played address joins the line's address with the episode's path, while "media_attr"
    // keeps the line's address alone. "curricula" is the unit id, 5, not the content id, 12.
    // "checked" is true because the unit's done text is "12_2" and this is episode 2.
    const ui::ValueMap expected{{"attr", "https://media.example/line1/c12/ep2.mp4"},
                                {"media_attr", "https://media.example/line1"},
                                {"curricula", 5},
                                {"mediaId", 1202},
                                {"subtitle", "课程12"},
                                {"title", "第2集"},
                                {"checked", true},
                                {"hostId", 1}};
    EXPECT_EQ(card(0).medias.at(1), expected);
    ASSERT_TRUE(state()->hosts);
    EXPECT_EQ(state()->hosts->size(), 2u);
    EXPECT_FALSE(overlayLeftUp());
    EXPECT_TRUE(errors().empty());
}

TEST_F(CourseListTest, NoEnrolledUnitsShowNoCardsAndNoMessage) {
    replies[""] = reply(classroom(Json::array()));
    openList();
    // An empty answer sets `items` to an empty list, unlike a failure, which leaves it unset.
    EXPECT_TRUE(state()->items->empty());
    EXPECT_TRUE(errors().empty());
    EXPECT_FALSE(overlayLeftUp());
}

using FailureCase = page_test::ReplyFailure;

// Only the second of two units lacks its title, so the case shows that one unreadable unit keeps
// the good one from being shown too.
Json withoutTitle() {
    Json body = classroom(Json::array({unit(5, 12, 1, nullptr), unit(6, 13, 1, nullptr)}));
    body["data"]["user"]["this_curriculas"][1]["course"]["coursedata"].erase("title");
    return body;
}

Json titleOfWrongType() {
    Json body = classroom(Json::array({unit(5, 12, 1, nullptr)}));
    body["data"]["user"]["this_curriculas"][0]["course"]["coursedata"]["title"] = 3;
    return body;
}

// The failure sits in the body: the HTTP status stays 200 while "code" says otherwise.
Json withCode(int code) {
    Json body = classroom(Json::array({unit(5, 12, 1, nullptr)}));
    body["code"] = code;
    return body;
}

class CourseListFailure : public CourseListTest, public ::testing::WithParamInterface<FailureCase> {};

// Nothing is shown of a failed or unreadable answer, and the overlay is gone.
TEST_P(CourseListFailure, ShowsItsTextAndNoCards) {
    replies[""] = GetParam().reply();
    openList();
    EXPECT_FALSE(state()->items);
    EXPECT_FALSE(state()->hosts);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
}

// The first text covers a reply that does not count as a success: a failed connection, a status
// other than 200, a status text other than "OK", or a body "code" other than 200. The second
// covers a successful reply whose content cannot be read. The array body "[]" belongs to the
// second group, although it has no "code" at all.
INSTANTIATE_TEST_SUITE_P(
    Table, CourseListFailure,
    ::testing::Values(
        FailureCase{"ServerError", [] { return Response::status(500, "Internal Server Error"); }, "网路或数据服务器异常"},
        FailureCase{"Dropped", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
        FailureCase{"StatusTextNotOk", [] { return Response::json("{}", 200, "Fine"); }, "网路或数据服务器异常"},
        FailureCase{"CodeNot200", [] { return reply(withCode(401)); }, "网路或数据服务器异常"},
        FailureCase{"NotAnObject", [] { return Response::json("[]"); }, "数据解析异常"},
        FailureCase{"ContentWithoutTitle", [] { return reply(withoutTitle()); }, "数据解析异常"},
        FailureCase{"TitleOfWrongType", [] { return reply(titleOfWrongType()); }, "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CourseListTest, ALineChangeReplacesTheCardsAndKeepsTheMenu) {
    replies[""] = reply(classroom(Json::array({unit(5, 12, 3, "12_1;12_3")})));
    replies["2"] = reply(classroom(Json::array({unit(5, 12, 3, "12_1;12_3")}), 2));
    openList();
    tester->choose(byKey("lines"), "线路2");
    settleRequests(2);

    EXPECT_EQ(server.requests().last().target, "/api/auth/classroom?host=2");
    ASSERT_EQ(state()->items->size(), 1u);
    EXPECT_EQ(card(0).attr, "https://media.example/line2");
    EXPECT_EQ(card(0).medias.at(0).at("attr"), ui::Value("https://media.example/line2/c12/ep1.mp4"));
    EXPECT_EQ(card(0).medias.at(0).at("hostId"), ui::Value(2));
    // The done marks and the subtitle come from the new answer, as on the first load.
    EXPECT_EQ(marks(card(0)), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(card(0).medias.at(0).at("subtitle"), ui::Value("课程12"));
    EXPECT_EQ(state()->hosts->size(), 2u);
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(CourseListTest, AFailedLineChangeKeepsTheCards) {
    replies[""] = reply(classroom(Json::array({unit(5, 12, 1, nullptr)})));
    // Arrives with HTTP status 200 and is refused for its body code, so it takes the first failure
    // text.
    replies["2"] = reply(withCode(500));
    openList();
    tester->choose(byKey("lines"), "线路2");
    settleRequests(2);
    EXPECT_EQ(card(0).attr, "https://media.example/line1");
    EXPECT_EQ(errors(), (std::vector<std::string>{"网路或数据服务器异常"}));

    // This one passes the status and code checks but has a number where the user object belongs,
    // so it fails while being read. The cards must survive this path as well.
    replies["2"] = Response::json(R"({"code":200,"data":{"user":3}})");
    tester->choose(byKey("lines"), "线路2");
    settleRequests(3);
    EXPECT_EQ(card(0).attr, "https://media.example/line1");
    // The texts accumulate over the test, so the first failure's text is still at the front.
    EXPECT_EQ(errors(), (std::vector<std::string>{"网路或数据服务器异常", "数据解析异常"}));
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(CourseListTest, TheMenuOpensNothingBeforeTheLinesHaveLoaded) {
    replies[""] = Response::status(500, "Internal Server Error");
    openList();
    // The failed load left the menu without lines, so there is no entry to choose and the helper
    // throws. The count below confirms that no request for a line went out.
    EXPECT_THROW(tester->choose(byKey("lines"), "线路2"), std::exception);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(CourseListTest, TheChooserOpensThePlayerAndShowsAgainWhenItCloses) {
    standInPlaceholder("lesson_play_page");
    replies[""] = reply(classroom(Json::array({unit(5, 12, 3, "12_2")})));
    openList();
    // Copied before the chooser opens, to compare with the map the player receives.
    const ui::ValueMap second = card(0).medias.at(1);

    tester->tap(byKey("episodes5"));
    ASSERT_TRUE(tester->dialogs().isOpen());
    EXPECT_TRUE(tester->exists(byText("选集")));
    EXPECT_EQ(tester->textsIn(byKey("episodes")), (std::vector<std::string>{"第1集", "第2集", "第3集"}));

    // The keys count from 0, so "episode1" is the second episode, "第2集", matching medias.at(1)
    // above.
    tester->tap(byKey("episode1"));
    tester->settle();
    const auto push = tester->navigator().lastPush();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->route, "lesson_play_page");
    EXPECT_EQ(push->args.at("media"), ui::Value(second));
    EXPECT_FALSE(tester->dialogs().isOpen()) << "the player is not under the chooser";

    // Closes the player page, which is what brings the chooser back.
    tester->navigator().finish();
    tester->settle();
    ASSERT_TRUE(tester->dialogs().isOpen()) << "the chooser is back once the player has closed";
    EXPECT_EQ(tester->textsIn(byKey("episodes")), (std::vector<std::string>{"第1集", "第2集", "第3集"}));

    tester->tap(byText("关闭"));
    tester->settle();
    EXPECT_FALSE(tester->dialogs().isOpen());
    // Still the one push of the player: showing the chooser again and closing it opens no page.
    EXPECT_EQ(tester->navigator().pushes().size(), 1u);
}

TEST_F(CourseListTest, AContentWithoutEpisodesOpensAnEmptyChooser) {
    Json empty = unit(5, 12, 0, nullptr);
    // An absent episode list is read as no episodes, unlike an absent title, which makes the whole
    // answer unreadable.
    empty["course"]["coursedata"].erase("get_medias");
    replies[""] = reply(classroom(Json::array({empty})));
    openList();
    tester->tap(byKey("episodes5"));
    ASSERT_TRUE(tester->dialogs().isOpen());
    EXPECT_TRUE(tester->textsIn(byKey("episodes")).empty());
}

TEST_F(CourseListTest, TheCardButtonsOpenTheMaterialsAndTheCompletedEpisodes) {
    standInPlaceholder("lesson_downresource_page");
    standInPlaceholder("lesson_done_page");
    replies[""] = reply(classroom(Json::array({unit(5, 12, 1, nullptr)})));
    openList();

    tester->tap(byKey("resources5"));
    tester->settle();
    auto push = tester->navigator().lastPush();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->route, "lesson_downresource_page");
    // The materials page gets the resource address with type 1. The completed episodes page below
    // gets the line's address with type 2, so the two buttons must not share one address.
    EXPECT_EQ(push->args, (ui::Args{{"curriculasId", 5}, {"attr", "https://media.example/res1"}, {"type", 1}}));
    tester->navigator().finish();
    tester->settle();

    tester->tap(byKey("done5"));
    tester->settle();
    push = tester->navigator().lastPush();
    ASSERT_TRUE(push);
    EXPECT_EQ(push->route, "lesson_done_page");
    EXPECT_EQ(push->args, (ui::Args{{"curriculasId", 5}, {"attr", "https://media.example/line1"}, {"type", 2}}));
    tester->navigator().finish();
    tester->settle();
    EXPECT_EQ(server.requestCount(), 1) << "the list is not reloaded when they return";
}

}  // namespace
