// The teaching materials: the handout rows in the answer's order, "下载" and the address it
// opens, and the failure texts.

#include "lesson_fixture.h"
#include "pages/lesson/downresource/state.h"

namespace {

using namespace lesson_test;
using ui::test::byKey;
using ui::test::byText;

// Zero episodes keep the media out of the way. The empty resources array that unit() builds is
// replaced here, and the answer carries no "code", so these tests also show that the page reads
// the data without one.
Json unitWith(Json resources) {
    Json unitJson = unit(5, 12, 0, nullptr);
    unitJson["course"]["coursedata"]["resources"] = std::move(resources);
    return {{"data", {{"studentcurricula", std::move(unitJson)}}}};
}

class MaterialsTest : public LessonTest {
  protected:
    void SetUp() override {
        LessonTest::SetUp();
        // The member is read at each request, so a test sets `answer` before it calls
        // openMaterials; otherwise the page gets a 404.
        server.route("GET", "/api/auth/jingwendownload/{id}", [this](const Request&) { return answer; });
    }
    // `base` goes before each material's own address, so its scheme decides whether a download can
    // be opened.
    void openMaterials(std::string base = "https://media.example/res1") {
        signIn();
        openRoute("lesson_downresource_page", {{"curriculasId", 5}, {"attr", std::move(base)}, {"type", 1}});
        settleRequests(1);
    }
    std::vector<std::string> texts() { return tester->textsIn(byKey("resources")); }

    Response answer = Response::notFound();
};

TEST_F(MaterialsTest, ListsTheHandoutsInTheAnswersOrder) {
    // The episodes run 3, 1, 3, and the first and third rows have the same id. Sorting by episode
    // or merging by id would therefore fail the comparison below.
    answer = reply(unitWith(Json::array({resource(12, 3, "讲义", "/c12/ep3.pdf"), resource(12, 1, "习题", "/c12/ep1.pdf"),
                                         resource(12, 3, "习题", "/c12/ep3-x.pdf")})));
    openMaterials();
    EXPECT_EQ(only().target, "/api/auth/jingwendownload/5");
    EXPECT_EQ(texts(), (std::vector<std::string>{"第3集讲义", "下载", "第1集习题", "下载", "第3集习题", "下载"}));

    tester->tap(byKey("download:https://media.example/res1/c12/ep1.pdf"));
    tester->settle();
    EXPECT_EQ(launched, (std::vector<std::string>{"https://media.example/res1/c12/ep1.pdf"}));
    EXPECT_FALSE(overlayLeftUp());
}

TEST_F(MaterialsTest, AHandoutWithoutAddressHasNoDownload) {
    // An empty address and a null one are treated alike: the row keeps its title and loses only
    // the button.
    answer = reply(unitWith(Json::array({resource(12, 1, "讲义", ""), resource(12, 2, "讲义", nullptr)})));
    openMaterials();
    EXPECT_EQ(texts(), (std::vector<std::string>{"第1集讲义", "第2集讲义"}));
}

TEST_F(MaterialsTest, OnlyHttpsAddressesWithAHostAreOpened) {
    answer = reply(unitWith(Json::array({resource(12, 1, "讲义", "/a.pdf")})));
    openMaterials("http://media.example/res1");
    tester->tap(byText("下载"));
    tester->settle();
    EXPECT_TRUE(launched.empty());
}

TEST_F(MaterialsTest, AContentWithoutResourcesShowsAnEmptyList) {
    answer = reply(unitWith(Json::array()));
    openMaterials();
    // Both checks are needed, because a failed load shows no rows either; only the missing error
    // text tells an empty list from a failure.
    EXPECT_TRUE(texts().empty());
    EXPECT_TRUE(errors().empty());
}

using FailureCase = page_test::ReplyFailure;

class MaterialsFailure : public MaterialsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MaterialsFailure, ShowsItsTextAndNoRows) {
    answer = GetParam().reply();
    openMaterials();
    // After a failure the list is absent, not merely empty, which keeps it apart from a content
    // without materials.
    EXPECT_FALSE(topState<DownResourceState>()->list);
    EXPECT_EQ(errors(), (std::vector<std::string>{GetParam().shown}));
    EXPECT_FALSE(overlayLeftUp());
}

// The first two cases get no usable reply at all and show the request text. The last two arrive
// with status 200 but cannot be read as a unit, so they show the parsing text.
INSTANTIATE_TEST_SUITE_P(
    Table, MaterialsFailure,
    ::testing::Values(FailureCase{"ServerError", [] { return Response::status(500, "Internal Server Error"); },
                                  "数据请求失败了..."},
                      FailureCase{"Dropped", [] { return Response::dropBeforeReply(); }, "数据请求失败了..."},
                      FailureCase{"WithoutCoursedata",
                                  [] {
                                      // Starts from a valid answer and removes one object, so that
                                      // the missing "coursedata" is the only thing that can cause
                                      // the failure.
                                      Json body = unitWith(Json::array());
                                      body["data"]["studentcurricula"]["course"].erase("coursedata");
                                      return reply(body);
                                  },
                                  "数据解析异常"},
                      FailureCase{"NotAnObject", [] { return Response::json("\"x\""); }, "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
