// The completed episodes: the rows of the unit with their marks, toggling, and what the save
// sends and shows (done_failures_test.cpp has the failures).

#include "done_fixture.h"

namespace {

using namespace lesson_test;

TEST_F(DoneTest, ShowsTheEpisodesWithTheirMarks) {
    openDone(unit(5, 7, 3, "7_1;7_3"));
    EXPECT_EQ(only().target, "/api/auth/studentcurricula/5");
    for (const char* title : {"第1集", "第2集", "第3集"}) EXPECT_TRUE(tester->exists(byText(title))) << title;
    // A mark is the content id and the episode joined by an underscore. With "7_1;7_3" over
    // episodes 1 to 3, the first and third rows match.
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(topState<LessonDoneState>()->courceData, 7);
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(DoneTest, WithoutDoneEpisodesEveryRowIsUnchecked) {
    openDone(unit(5, 7, 2, nullptr));
    EXPECT_EQ(checks(), (std::vector<bool>{false, false}));
}

TEST_F(DoneTest, TogglingChangesOnlyThatRowAndTwiceRestoresIt) {
    openDone(unit(5, 7, 3, "7_1"));
    tester->tap(byText("第2集"));
    EXPECT_EQ(checks(), (std::vector<bool>{true, true, false}));
    // The key ends in the medium id, 7 * 100 + 2 = 702, so this is the row tapped by its title
    // above.
    tester->tap(byKey("check702"));
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    // The one request is the load.
    EXPECT_EQ(server.requestCount(), 1) << "toggling sends nothing";
}

struct SaveCase {
    const char* name;
    Json doneEp;
    std::vector<const char*> toggle;  // rows tapped before saving
    Json sent;
};

class DoneSave : public DoneTest, public ::testing::WithParamInterface<SaveCase> {};

// The save sends every row checked on screen, in order, and closes the page after "提交成功".
TEST_P(DoneSave, SendsTheCheckedRowsAndCloses) {
    openDone(unit(5, 7, 3, GetParam().doneEp));
    for (const char* row : GetParam().toggle) tester->tap(byText(row));
    // The number is the total since the start: the load, then the POST.
    save(2);

    // The load and the save share this path, so the first entry is the GET and the last one the
    // POST.
    const Request post = requestsTo("/api/auth/studentcurricula/5").last();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("content-type"), "application/json");
    EXPECT_EQ(savedBody(), (Json{{"custom_done_ep", GetParam().sent}}));
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), (std::vector<std::string>{"加载中...", "提交中..."}));
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::info), (std::vector<std::string>{"提交成功"}));
    EXPECT_EQ(tester->navigator().stack().size(), 1u) << "the page closed";
}

// The page closes once "提交成功" has been shown; a press meanwhile saves nothing more.
TEST_F(DoneTest, ClosesOnceTheMessageWasShownAndSavesOnce) {
    openDone(unit(5, 7, 2, nullptr));
    // Holds the message open until completeMessage is called, so that the page can be looked at
    // between the save's answer and its closing.
    tester->overlay().autoComplete = false;
    save(2);
    EXPECT_EQ(tester->overlay().current(), (Overlay::Event{Overlay::Kind::info, "提交成功"}));
    EXPECT_EQ(tester->navigator().stack().size(), 2u) << "open while the message shows";

    // The first save has been answered by now but the page is still on the stack, so this press
    // does reach the button.
    tester->tap(byKey("save"));
    tester->overlay().completeMessage();
    tester->settle();
    EXPECT_EQ(requestsTo("/api/auth/studentcurricula/5").size(), 2) << "the load and one save";
    EXPECT_EQ(tester->navigator().stack().size(), 1u) << "the page closed";
}

// The third case starts with 7_1 and 7_2 checked. Tapping the first row unchecks it, which leaves
// 7_2 to send. With nothing checked the field is still sent, as an empty array.
INSTANTIATE_TEST_SUITE_P(
    Table, DoneSave,
    ::testing::Values(SaveCase{"FirstAndThird", nullptr, {"第1集", "第3集"}, Json::array({"7_1", "7_3"})},
                      SaveCase{"NoneChecked", nullptr, {}, Json::array()},
                      SaveCase{"UncheckedLeavesTheList", "7_1;7_2", {"第1集"}, Json::array({"7_2"})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
