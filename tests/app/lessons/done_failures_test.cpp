// The completed episodes' failures: a save the service refuses or that fails, a unit without its
// content id, and a unit that cannot be loaded or read.

#include "done_fixture.h"

#include <functional>

namespace {

using namespace lesson_test;

using SaveFailure = page_test::ReplyFailure;

// Covers what the completed episodes page does when saving or loading goes wrong. A test sets the
// canned reply in `saved` or `loaded` before it opens the page, because the page loads its unit on
// opening. It then taps rows or the save button and checks the message, the rows and the requests
// sent. The number given to save() is the total of requests expected by then, counting the load.
class DoneSaveFailure : public DoneTest, public ::testing::WithParamInterface<SaveFailure> {};

// The page stays with its rows as they were.
TEST_P(DoneSaveFailure, ShowsItsTextAndStays) {
    saved = GetParam().reply();
    // Episode 2 starts out done. Tapping the first row marks episode 1 too, so both rows are
    // checked when the save fails and must still be so afterwards.
    openDone(unit(5, 7, 2, "7_2"));
    tester->tap(byText("第1集"));
    save(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_EQ(checks(), (std::vector<bool>{true, true}));
    // The page is still on the stack above the one it was opened from; leaving it would drop the
    // user's unsaved marks.
    EXPECT_EQ(tester->navigator().stack().size(), 2u);
    EXPECT_FALSE(overlayLeftUp());
}

// A reply that arrives with a "code" other than 200 counts as refused and shows the submit text,
// not the service's own "message". A server error or a dropped connection shows the general
// request text instead.
INSTANTIATE_TEST_SUITE_P(Table, DoneSaveFailure,
                         ::testing::Values(SaveFailure{"CodeNot200",
                                                       [] {
                                                           return reply({{"code", 422}, {"message", "x"}});
                                                       },
                                                       "提交失败"},
                                           SaveFailure{
                                               "ServerError",
                                               [] { return Response::status(500, "Internal Server Error"); },
                                               "数据请求失败了..."},
                                           SaveFailure{"Dropped", [] { return Response::dropBeforeReply(); },
                                                       "数据请求失败了..."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoneTest, AUnitWithoutContentIdIsNotSaved) {
    Json unitJson = unit(5, 7, 2, "7_1");
    // The saved keys join the content id and the episode number, as in "7_1", so without this id
    // no valid key can be built.
    unitJson.erase("course_data_id");
    openDone(unitJson);
    // The total stays at 1, the load, so the save is stopped before anything is sent.
    save(1);
    EXPECT_EQ(server.requestCount(), 1) << "no keys such as \"_1\" are posted";
    EXPECT_EQ(errors(), (std::vector<std::string>{"提交失败"}));
    EXPECT_EQ(tester->navigator().stack().size(), 2u);
}

using LoadFailure = page_test::ReplyFailure;

// The unit itself is present but has no course, so the reply succeeds and the failure comes while
// reading it.
Json withoutCourse() {
    Json unitJson = unit(5, 7, 2, nullptr);
    unitJson.erase("course");
    return unitReply(unitJson);
}

class DoneLoadFailure : public DoneTest, public ::testing::WithParamInterface<LoadFailure> {};

// No rows, and a save afterwards sends nothing.
TEST_P(DoneLoadFailure, ShowsNoRowsAndSavesNothing) {
    loaded = GetParam().reply();
    openDone();
    // Unset rather than empty, which keeps a failed load distinct from a unit without episodes.
    EXPECT_FALSE(topState<LessonDoneState>()->list);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
    tester->tap(byKey("save"));
    tester->settle();
    // The load is a GET, so a save that slipped through would show up here as another method.
    for (const Request& r : server.requests()) EXPECT_EQ(r.method, "GET");
}

// Failed requests and unreadable units show different texts. In EpisodeOfWrongType the number 1 is
// replaced by the text "1", which is not converted but makes the whole unit unreadable.
INSTANTIATE_TEST_SUITE_P(
    Table, DoneLoadFailure,
    ::testing::Values(
        LoadFailure{"NotFound", [] { return Response::status(404, "Not Found"); }, "数据请求失败了..."},
        LoadFailure{"Dropped", [] { return Response::dropBeforeReply(); }, "数据请求失败了..."},
        LoadFailure{"WithoutCourse", [] { return reply(withoutCourse()); }, "数据解析异常"},
        LoadFailure{"EpisodeOfWrongType",
                    [] {
                        Json body = unitReply(unit(5, 7, 1, nullptr));
                        body["data"]["studentcurricula"]["course"]["coursedata"]["get_medias"][0]["ep"] = "1";
                        return reply(body);
                    },
                    "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
