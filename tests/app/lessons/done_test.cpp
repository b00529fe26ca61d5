// The completed episodes: the rows of the unit with their marks, toggling, and what the save
// sends and shows.

#include "lesson_fixture.h"
#include "pages/lesson/done/state.h"

namespace {

using namespace lesson_test;
using ui::test::byKey;
using ui::test::byText;

Json unitReply(Json unitJson) {
    return {{"code", 200}, {"data", {{"studentcurricula", std::move(unitJson)}}}};
}

class DoneTest : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        server.route("GET", "/api/auth/studentcurricula/{id}", [this](const Request&) { return loaded; });
        server.route("POST", "/api/auth/studentcurricula/{id}", [this](const Request&) { return saved; });
    }

    void openDone(const Json& unitJson) {
        loaded = reply(unitReply(unitJson));
        openDone();
    }
    void openDone() {
        standInPlaceholder("lesson_index_page");
        signIn();
        openRoute("lesson_index_page");
        pushed.emplace(tester->navigator().pushNamed("lesson_done_page",
                                                     {{"curriculasId", 5}, {"attr", "https://x"}, {"type", 2}}));
        settleRequests(1);
    }

    void save(int requests) {
        tester->tap(byKey("save"));
        settleRequests(requests);
    }

    std::vector<bool> checks() {
        std::vector<bool> out;
        const auto state = topState<LessonDoneState>();
        if (state->list)
            for (const auto& row : *state->list) out.push_back(row->checked);
        return out;
    }

    Json savedBody() { return Json::parse(requestsTo("/api/auth/studentcurricula/5").last().body.toStdString()); }

    Response loaded = Response::notFound();
    Response saved = reply({{"code", 200}, {"message", "保存成功"}});
    std::optional<QCoro::Task<ui::Value>> pushed;
};

TEST_F(DoneTest, ShowsTheEpisodesWithTheirMarks) {
    openDone(unit(5, 7, 3, "7_1;7_3"));
    EXPECT_EQ(only().target, "/api/auth/studentcurricula/5");
    for (const char* title : {"第1集", "第2集", "第3集"}) EXPECT_TRUE(tester->exists(byText(title))) << title;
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
    tester->tap(byKey("check702"));
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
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
    save(2);

    const Request post = requestsTo("/api/auth/studentcurricula/5").last();
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.header("content-type"), "application/json");
    EXPECT_EQ(savedBody(), (Json{{"custom_done_ep", GetParam().sent}}));
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading), (std::vector<std::string>{"加载中...", "提交中..."}));
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::info), (std::vector<std::string>{"提交成功"}));
    EXPECT_EQ(tester->navigator().stack().size(), 1u) << "the page closed";
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoneSave,
    ::testing::Values(SaveCase{"FirstAndThird", nullptr, {"第1集", "第3集"}, Json::array({"7_1", "7_3"})},
                      SaveCase{"NoneChecked", nullptr, {}, Json::array()},
                      SaveCase{"UncheckedLeavesTheList", "7_1;7_2", {"第1集"}, Json::array({"7_2"})}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaveFailure {
    const char* name;
    std::function<Response()> reply;
    const char* shown;
    friend void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }
};

class DoneSaveFailure : public DoneTest, public ::testing::WithParamInterface<SaveFailure> {};

// The page stays with its rows as they were.
TEST_P(DoneSaveFailure, ShowsItsTextAndStays) {
    saved = GetParam().reply();
    openDone(unit(5, 7, 2, "7_2"));
    tester->tap(byText("第1集"));
    save(2);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_EQ(checks(), (std::vector<bool>{true, true}));
    EXPECT_EQ(tester->navigator().stack().size(), 2u);
    EXPECT_FALSE(overlayLeftUp());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoneSaveFailure,
    ::testing::Values(SaveFailure{"CodeNot200", [] { return reply({{"code", 422}, {"message", "x"}}); }, "提交失败"},
                      SaveFailure{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                                  "数据请求失败了..."},
                      SaveFailure{"Dropped", [] { return Response::dropBeforeReply(); }, "数据请求失败了..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoneTest, AUnitWithoutContentIdIsNotSaved) {
    Json unitJson = unit(5, 7, 2, "7_1");
    unitJson.erase("course_data_id");
    openDone(unitJson);
    save(1);
    EXPECT_EQ(server.requestCount(), 1) << "no keys such as \"_1\" are posted";
    EXPECT_EQ(errors(), (std::vector<std::string>{"提交失败"}));
    EXPECT_EQ(tester->navigator().stack().size(), 2u);
}

struct LoadFailure {
    const char* name;
    std::function<Response()> reply;
    const char* shown;
    friend void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }
};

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
    EXPECT_FALSE(topState<LessonDoneState>()->list);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
    tester->tap(byKey("save"));
    tester->settle();
    for (const Request& r : server.requests()) EXPECT_EQ(r.method, "GET");
}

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
