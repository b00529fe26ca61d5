// The teaching-material downloads: the groups of each course level, the level strip, the browser,
// failed calls and replies of the wrong shape, replies that arrive out of order, and PNG files of
// the page on the Qt renderer a reviewer can open, with what they show.

#include "pages/somedownload/page.h"

#include "page_screen.h"
#include "page_test.h"
#include "screen_checks.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <gmock/gmock.h>

#include <chrono>
#include <map>

namespace {

using namespace page_test;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ui::test::byKey;
using ui::test::byKind;
using ui::test::byText;
using ui::test::inside;

Json group(const char* name, std::vector<std::pair<const char*, const char*>> files) {
    Json links = Json::array();
    for (const auto& [file, address] : files) links.push_back({{"name", file}, {"attr", address}});
    return {{"name", name}, {"links", links}};
}

Response materials(const Json& jingben, const Json& jiaocai) {
    const Json body = {{"code", 200}, {"data", {{"resource", {{"jingben", jingben}, {"jiaocai", jiaocai}}}}}};
    return Response::json(QByteArray::fromStdString(body.dump()));
}

Response level(int course) {
    const std::string n = std::to_string(course);
    return materials(
        group(("经本" + n).c_str(), {{("经本文件" + n).c_str(), "https://college.example/j.pdf"}}),
        group(("教材" + n).c_str(), {{("教材文件" + n).c_str(), "https://college.example/m.pdf"}}));
}

class DownloadsPageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        for (int course = 1; course <= 3; ++course) replies[course] = level(course);
        server.route("GET", "/api/auth/material_download", [this](const Request& r) {
            const int course = r.query().queryItemValue("course").toInt();
            Response reply = replies.count(course) ? replies[course] : Response::notFound();
            if (delays.count(course)) reply.withHeaderDelay(delays[course]);
            return reply;
        });
        signIn();
    }

    // Opens the page and waits until its first reply has been handled.
    void open() {
        const int before = *exchangesEnded;
        openRoute("down_main_page");
        waitForAnswers(before + 1);
    }
    void choose(const char* label) {
        const int before = *exchangesEnded;
        tester->choose(byKind(ui::kinds::toggleTabs), label);
        waitForAnswers(before + 1);
    }
    void waitForAnswers(int count) {
        ASSERT_TRUE(testing_support::waitUntil([&] {
            tester->settle();
            return *exchangesEnded >= count;
        }));
        tester->settle();
    }
    std::vector<int> courses() const {
        std::vector<int> out;
        for (const Request& r : requestsTo("/api/auth/material_download"))
            out.push_back(r.query().queryItemValue("course").toInt());
        return out;
    }
    // The texts of the groups on screen: headings and file names, in order.
    std::vector<std::string> shown() {
        std::vector<std::string> texts = tester->textsIn(byKey("groups"));
        std::erase(texts, "下载");
        return texts;
    }

    int selectedLevel() {
        return tester->find(byKind(ui::kinds::toggleTabs)).get<ui::ToggleTabsProps>().controller->index();
    }

    std::map<int, Response> replies;
    std::map<int, std::chrono::milliseconds> delays;
};

TEST_F(DownloadsPageTest, OpensOnTheFirstLevelWithTheScriptureTextsFirst) {
    replies[1] = materials(group("基础学科经本", {{"佛说阿弥陀经（注音版）", "https://college.example/a.pdf"},
                                                  {"弟子规（大字版）", "https://college.example/d.pdf"}}),
                           group("基础学科教材", {{"基础学科学习手册", "https://college.example/h.pdf"}}));
    open();
    EXPECT_THAT(courses(), ElementsAre(1));
    const Request request = requestsTo("/api/auth/material_download").value(0);
    EXPECT_EQ(request.target, "/api/auth/material_download?course=1");
    EXPECT_EQ(request.header("authorization"), "Bearer old-token");
    EXPECT_THAT(shown(), ElementsAre("基础学科经本", "佛说阿弥陀经（注音版）", "弟子规（大字版）",
                                     "基础学科教材", "基础学科学习手册"));
    EXPECT_EQ(tester->count(inside(byKey("groups"), byText("下载"))), 3);
    EXPECT_EQ(tester->overlay().events(), (std::vector<Overlay::Event>{{Overlay::Kind::loading, "加载中..."},
                                                                       {Overlay::Kind::dismissed, ""}}));
    const auto& strip = tester->find(byKind(ui::kinds::toggleTabs)).get<ui::ToggleTabsProps>();
    EXPECT_THAT(strip.labels, ElementsAre("基础学科", "本科学科", "专科学科"));
    EXPECT_EQ(strip.controller->index(), 0);
}

TEST_F(DownloadsPageTest, EveryChoiceOfALevelAsksAgain) {
    open();
    choose("专科学科");
    EXPECT_THAT(shown(), ElementsAre("经本3", "经本文件3", "教材3", "教材文件3"));
    choose("基础学科");
    choose("基础学科");
    choose("本科学科");
    EXPECT_THAT(courses(), ElementsAre(1, 3, 1, 1, 2));
    EXPECT_THAT(shown(), ElementsAre("经本2", "经本文件2", "教材2", "教材文件2"));
    EXPECT_EQ(selectedLevel(), 1);
}

// Only web addresses reach the browser, without a question first.
TEST_F(DownloadsPageTest, DownloadOpensWebAddressesInTheBrowser) {
    const std::pair<const char*, bool> addresses[] = {
        {"https://college.example/a.pdf", true},
        {"http://127.0.0.1:8765/media/materials/a.pdf", true},
        {"file:///etc/passwd", false},
        {"mailto:office@college.example", false},
        {"", false},
    };
    for (const auto& [address, opens] : addresses) {
        SCOPED_TRACE(address);
        replies[1] = materials(group("经本", {{"文件", address}}), group("教材", {}));
        launched.clear();
        open();
        tester->tap(inside(byKey("groups"), byText("下载")));
        tester->settle();
        EXPECT_EQ(launched, opens ? std::vector<std::string>{address} : std::vector<std::string>{});
        EXPECT_THAT(launchTested, IsEmpty());
    }
}

struct GroupCase {
    const char* name;
    Json jingben;
    std::vector<std::string> shown;  // the first group's texts
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }
};

class GroupShapeTest : public DownloadsPageTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupShapeTest, ShowsWhatTheGroupHas) {
    replies[1] = materials(GetParam().jingben, group("教材", {}));
    open();
    std::vector<std::string> expected = GetParam().shown;
    expected.push_back("教材");
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(tester->overlay().texts(Overlay::Kind::error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Groups, GroupShapeTest,
    ::testing::Values(GroupCase{"NoFiles", {{"name", "经本"}, {"links", Json::array()}}, {"经本"}},
                      GroupCase{"NoLinks", {{"name", "经本"}}, {"经本"}},
                      GroupCase{"NoName",
                                {{"links", Json::array({{{"name", "f"}, {"attr", "https://c.example/f"}}})}},
                                {"", "f"}},
                      GroupCase{
                          "AFileWithoutName",
                          {{"name", "经本"}, {"links", Json::array({{{"attr", "https://c.example/f"}}})}},
                          {"经本", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    Response reply;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class DownloadsFailureTest : public DownloadsPageTest, public ::testing::WithParamInterface<FailureCase> {};

// A call that failed: the list is emptied under the chosen level and the network text shown;
// choosing the level again asks again.
using FailedCall = DownloadsFailureTest;

TEST_P(FailedCall, EmptiesTheListUnderTheChosenLevelAndSaysSo) {
    open();
    ASSERT_FALSE(shown().empty());
    replies[2] = GetParam().reply;
    choose("本科学科");
    EXPECT_EQ(selectedLevel(), 1);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), ElementsAre("网路或数据服务器异常"));
    // The busy overlay made way for the message.
    EXPECT_EQ(tester->overlay().events().back().kind, Overlay::Kind::error);

    replies[2] = level(2);
    choose("本科学科");
    EXPECT_THAT(shown(), ElementsAre("经本2", "经本文件2", "教材2", "教材文件2"));
    EXPECT_EQ(selectedLevel(), 1);
}

TEST_P(FailedCall, AtTheOpeningShowsTheFirstLevelEmptyAndSaysSo) {
    replies[1] = GetParam().reply;
    open();
    EXPECT_EQ(selectedLevel(), 0);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), ElementsAre("网路或数据服务器异常"));
}

// The service layer fails a body that is not a JSON object, a gateway's HTML page among them.
INSTANTIATE_TEST_SUITE_P(
    Calls, FailedCall,
    ::testing::Values(FailureCase{"ServerError", Response::status(500, "Internal Server Error")},
                      FailureCase{"NoConnection", Response::dropBeforeReply()},
                      FailureCase{"OtherStatusText", level(2).withReason("Fine")},
                      FailureCase{"NotJson", Response::text("<html><body>502 Bad Gateway</body></html>")},
                      FailureCase{"NotAnObject", Response::json("[]")}),
    [](const auto& info) { return std::string(info.param.name); });

// A reply of the wrong shape: no message, the list keeps the groups it showed and the strip goes
// back to their level.
using UnreadableReply = DownloadsFailureTest;

TEST_P(UnreadableReply, KeepsTheGroupsWithoutAWordAndTheStripGoesBack) {
    open();
    choose("专科学科");
    ASSERT_THAT(shown(), ElementsAre("经本3", "经本文件3", "教材3", "教材文件3"));
    const std::size_t overlays = tester->overlay().events().size();
    replies[2] = GetParam().reply;
    choose("本科学科");
    EXPECT_EQ(courses().back(), 2);
    EXPECT_EQ(selectedLevel(), 2);
    EXPECT_THAT(shown(), ElementsAre("经本3", "经本文件3", "教材3", "教材文件3"));
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), IsEmpty());
    EXPECT_EQ(tester->overlay().events().size(), overlays + 2) << "only the busy overlay, then its end";
    EXPECT_FALSE(tester->overlay().current());
}

// After a failed call the list is the chosen level's, empty: a reply of the wrong shape for
// another level hands the strip back to it.
TEST_P(UnreadableReply, AfterAFailedCallTheStripGoesBackToTheEmptiedLevel) {
    open();
    replies[2] = Response::status(500, "Internal Server Error");
    choose("本科学科");
    ASSERT_THAT(shown(), IsEmpty());
    replies[3] = GetParam().reply;
    choose("专科学科");
    EXPECT_EQ(selectedLevel(), 1);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), ElementsAre("网路或数据服务器异常"));
}

TEST_P(UnreadableReply, AtTheOpeningShowsNoGroupsWithoutAWord) {
    replies[1] = GetParam().reply;
    open();
    EXPECT_EQ(selectedLevel(), 0);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), IsEmpty());
    EXPECT_FALSE(tester->overlay().current());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnreadableReply,
    ::testing::Values(FailureCase{"NoResource", Response::json(R"({"code":200,"data":{}})")},
                      FailureCase{"NoData", Response::json(R"({"code":200})")},
                      FailureCase{"DataNotAnObject", Response::json(R"({"code":200,"data":"none"})")},
                      FailureCase{
                          "NoTeachingMaterials",
                          Response::json(R"({"code":200,"data":{"resource":{"jingben":{"name":"经本"}}}})")},
                      FailureCase{"NameNotAText", materials({{"name", 5}}, group("教材", {}))},
                      FailureCase{"LinksNotAList",
                                  materials({{"name", "经本"}, {"links", {{"a", 1}}}}, group("教材", {}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadsPageTest, EveryNewListStartsAtTheTop) {
    open();
    const auto controller = topState<SomedownloadState>()->scrollController;
    controller->scrolled(600, 1200);  // the user scrolled down
    choose("本科学科");
    EXPECT_EQ(controller->offset(), 0);
}

// The user changes levels faster than the service answers.
TEST_F(DownloadsPageTest, ALateReplyToAnEarlierChoiceIsDropped) {
    open();
    delays[2] = 400ms;
    const int before = *exchangesEnded;
    tester->choose(byKind(ui::kinds::toggleTabs), "本科学科");  // slow
    tester->choose(byKind(ui::kinds::toggleTabs), "专科学科");  // fast
    waitForAnswers(before + 1);
    EXPECT_THAT(shown(), ElementsAre("经本3", "经本文件3", "教材3", "教材文件3"));
    waitForAnswers(before + 2);
    EXPECT_THAT(shown(), ElementsAre("经本3", "经本文件3", "教材3", "教材文件3"));
    EXPECT_EQ(selectedLevel(), 2);
}

// The newest choice brings no groups while an earlier one is still on its way: the strip goes
// back to the level on screen, and the earlier reply, arriving after, changes neither.
TEST_F(DownloadsPageTest, TheStripGoesBackToTheLevelOnScreenNotToAnEarlierChoice) {
    open();
    delays[2] = 400ms;
    replies[3] = Response::json(R"({"code":200,"data":{}})");
    const int before = *exchangesEnded;
    tester->choose(byKind(ui::kinds::toggleTabs), "本科学科");  // slow
    tester->choose(byKind(ui::kinds::toggleTabs), "专科学科");  // fast, of the wrong shape
    waitForAnswers(before + 1);
    EXPECT_EQ(selectedLevel(), 0);
    EXPECT_THAT(shown(), ElementsAre("经本1", "经本文件1", "教材1", "教材文件1"));
    waitForAnswers(before + 2);
    EXPECT_EQ(selectedLevel(), 0);
    EXPECT_THAT(shown(), ElementsAre("经本1", "经本文件1", "教材1", "教材文件1"));
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), IsEmpty());
}

TEST_F(DownloadsPageTest, AnEarlierChoicesReplyLeavesTheLaterOneLoading) {
    open();
    delays[2] = 100ms;
    delays[3] = 500ms;
    replies[2] = Response::status(500, "Internal Server Error");
    const int before = *exchangesEnded;
    tester->choose(byKind(ui::kinds::toggleTabs), "本科学科");
    tester->choose(byKind(ui::kinds::toggleTabs), "专科学科");
    waitForAnswers(before + 1);
    // The failed earlier request neither hides the later one's overlay nor empties the page.
    ASSERT_TRUE(tester->overlay().current());
    EXPECT_EQ(*tester->overlay().current(), (Overlay::Event{Overlay::Kind::loading, "加载中..."}));
    EXPECT_THAT(tester->overlay().texts(Overlay::Kind::error), IsEmpty());
    EXPECT_THAT(shown(), ElementsAre("经本1", "经本文件1", "教材1", "教材文件1"));
    waitForAnswers(before + 2);
    EXPECT_FALSE(tester->overlay().current());
    EXPECT_THAT(shown(), ElementsAre("经本3", "经本文件3", "教材3", "教材文件3"));
}

// The pictures a reviewer opens, and what each is there to show: the first level's groups inside
// the window; a level whose call failed (a gateway's page instead of JSON): its label selected over
// an empty page, and the message in the middle of the window.
TEST_F(DownloadsPageTest, PicturesOfTheFirstLevelAndOfALevelThatFailed) {
    replies[2] = Response::text("<html><body>502 Bad Gateway</body></html>");
    PageScreen screen(routes, "down_main_page");
    const QWidget& window = screen.root();
    auto groupsShown = [&screen](std::size_t count) {
        const auto state = screen.state<SomedownloadState>();
        return state && state->groups && state->groups->size() == count;
    };
    ASSERT_TRUE(testing_support::waitUntil([&] { return groupsShown(2); }));
    screen.render("downloads_first_level.png");
    for (const char* text : {"经本1", "经本文件1", "教材1", "教材文件1"}) {
        const auto shown = shownTexts(window, QString::fromUtf8(text));
        ASSERT_EQ(shown.size(), 1u) << text;
        EXPECT_TRUE(liesInside(window, *shown.front())) << text;
    }
    EXPECT_EQ(shownTexts(window, "下载").size(), 2u);

    // "本科学科", the strip's second label.
    const QPoint label(138, 28);
    QWidget* strip = screen.root().childAt(label);
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->mapFrom(&screen.root(), label));
    ASSERT_TRUE(testing_support::waitUntil([&] { return courses().size() == 2 && groupsShown(0); }));
    screen.render("downloads_failed_level.png");
    EXPECT_EQ(screen.state<SomedownloadState>()->levelSelection->index(), 1);
    EXPECT_TRUE(shownTexts(window, "经本1").empty());
    EXPECT_TRUE(shownTexts(window, "下载").empty());
    ASSERT_EQ(screen.root().overlayLayer().kind(), ui::qt::OverlayLayer::Kind::error);
    EXPECT_EQ(screen.root().overlayLayer().text(), "网路或数据服务器异常");
    const QRect message = overlayMessagePlace(screen.root());
    ASSERT_FALSE(message.isEmpty());
    EXPECT_TRUE(window.rect().contains(message));
    EXPECT_LE((message.center() - window.rect().center()).manhattanLength(), 2);
}

}  // namespace
