// A message of a page the student leaves ends with that page: nothing of it lies over the shell
// beneath, and the first click there acts (a message takes the click it gets).

#include "shell_fixture.h"

namespace shell_test {
namespace {

using ui::test::byKey;
using ui::test::byText;

struct LeftMessage {
    const char* name;
    Response saved;      // the service's answer to the save
    const char* shown;   // the page's message
    Overlay::Kind kind;
};

class LeftPageMessage : public ShellTest, public ::testing::WithParamInterface<LeftMessage> {};

TEST_P(LeftPageMessage, EndsWithThePageAndTheNextClickOnTheShellActs) {
    server.route("GET", "/api/auth/electivecourse", [](const Request&) { return replyFile("electives.json"); });
    server.route("POST", "/api/auth/electivecourse", [](const Request&) { return GetParam().saved; });
    openSignedIn();
    choosePane("我的");
    tester->tap(byText("加课选课"));
    settleRequests(1);
    ASSERT_EQ(tester->navigator().stack(), (std::vector<std::string>{"windtab_page", "elective_index_page"}));

    tester->overlay().autoComplete = false;
    tester->tap(byKey("row7"));
    tester->tap(byKey("save"));
    settleRequests(2);
    ASSERT_EQ(tester->overlay().current(), (Overlay::Event{GetParam().kind, GetParam().shown}));

    tester->back();  // Esc while the message shows
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
    EXPECT_FALSE(tester->overlay().current().has_value()) << "no message lies over the shell";
    EXPECT_TRUE(choosePane("发现")) << "the first click on the side bar acts";
    EXPECT_TRUE(tester->exists(byText("直播台")));
    EXPECT_EQ(server.requestCount(), 2) << "the page left loads nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Saves, LeftPageMessage,
    ::testing::Values(LeftMessage{"Saved", reply({{"code", 200}, {"message", "选课成功"}}), "提交成功",
                                  Overlay::Kind::info},
                      LeftMessage{"Refused", reply({{"code", 403}, {"message", "已满"}}), "提交失败",
                                  Overlay::Kind::error}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shell_test
