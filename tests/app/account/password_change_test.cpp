// The password change, driven through the route table against the loopback college service: the
// empty fields, what is sent, the service's refusals and a second press; the fields keep their texts.

#include "pages/mine/modifypw/page.h"

#include "account_fixture.h"

#include <gmock/gmock.h>

namespace account_test {
namespace {

using ::testing::ElementsAre;

class ModifypwTest : public AccountTest {
  protected:
    void SetUp() override {
        AccountTest::SetUp();
        server.route("POST", "/api/auth/changepassword", [this](const Request&) { return changeReply; });
        signIn();
        openRoute("user_modifypw_page");
    }

    void change(const std::string& first, const std::string& second) {
        tester->enterText(byHint("新密码"), first);
        tester->enterText(byHint("确认新密码"), second);
        tester->tap(byText("确认修改"));
    }

    ModifypwState& state() { return *topState<ModifypwState>(); }

    Response changeReply = reply({{"code", 200}, {"message", "密码修改成功"}});
};

TEST_F(ModifypwTest, EitherFieldEmptySendsNothing) {
    for (const auto& [first, second] : {std::pair{"", "abcdefgh"}, std::pair{"abcdefgh", ""}}) {
        change(first, second);
        EXPECT_EQ(server.requestCount(), 0);
    }
    EXPECT_THAT(toastTexts(), ElementsAre("密码不能为空！", "密码不能为空！"));
    EXPECT_EQ(tester->toasts().shown().at(0).background, ui::colors::blueAccent);
}

TEST_F(ModifypwTest, BothTextsGoAsTypedAndThePageKeepsThem) {
    change(" new pass ", "other");  // the service decides whether they match
    settleRequests(1);
    const Request sent = server.requests().at(0);
    EXPECT_EQ(sent.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(formFields(sent), (std::vector<std::pair<std::string, std::string>>{
                                    {"password", " new pass "}, {"check_password", "other"}}));
    EXPECT_THAT(overlayTexts(Overlay::Kind::loading), ElementsAre("数据提交中..."));
    EXPECT_THAT(overlayTexts(Overlay::Kind::success), ElementsAre("修改成功"));
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("user_modifypw_page"));
    EXPECT_EQ(state().passwordController->text(), " new pass ");
    EXPECT_EQ(state().password2Controller->text(), "other");
    EXPECT_FALSE(console.contains("new pass"));
    EXPECT_EQ(storedJson()["access_token"], "old-token") << "no local record changes";
}

struct ChangeOutcomeCase {
    const char* name;
    Response reply;
    const char* error;
    bool errorStatus;  // the app-wide error flag is set
};

class ModifypwFails : public ModifypwTest, public ::testing::WithParamInterface<ChangeOutcomeCase> {};

// A refusal shows the service's "message" (nothing else of the reply is read); a failed call shows
// the formal-account text. The form stays as typed.
TEST_P(ModifypwFails, ShowsTheServicesMessageOrTheFormalAccountText) {
    changeReply = GetParam().reply;
    change("abcdefgh", "abcdefgi");
    settleRequests(1);
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    EXPECT_EQ(GlobalStore::store().getState()->errorStatus.value_or(false), GetParam().errorStatus);
    EXPECT_FALSE(tester->overlay().current().has_value());
    EXPECT_EQ(state().passwordController->text(), "abcdefgh");
    EXPECT_EQ(state().password2Controller->text(), "abcdefgi");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ModifypwFails,
    ::testing::Values(
        ChangeOutcomeCase{"Refused", reply({{"code", 422}, {"message", "两次输入的密码不一致"}}),
                          "两次输入的密码不一致", false},
        // Reasons of any shape beside the message change nothing.
        ChangeOutcomeCase{"RefusedWithReasons",
                          reply({{"code", 422},
                                 {"message", "两次输入的密码不一致"},
                                 {"errors", {{"check_password", "不一致"}, {"password", {{"min", 8}}}}}}),
                          "两次输入的密码不一致", false},
        ChangeOutcomeCase{"RefusedWithoutCode", reply({{"message", "请先登录"}}), "请先登录", false},
        // "200" as a text is not the number 200.
        ChangeOutcomeCase{"CodeOfTheWrongType", reply({{"code", "200"}, {"message", "未知状态"}}), "未知状态",
                          false},
        // A refusal without a message to show cannot be read.
        ChangeOutcomeCase{"RefusedWithoutMessage", reply({{"code", 422}}), "請註冊正式賬戶...", true},
        ChangeOutcomeCase{"MessageOfTheWrongType", reply({{"code", 422}, {"message", 7}}), "請註冊正式賬戶...",
                          true},
        ChangeOutcomeCase{"Forbidden", Response::json(R"({"code":403})", 403, "Forbidden"), "請註冊正式賬戶...",
                          true},
        ChangeOutcomeCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Fine"), "請註冊正式賬戶...",
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModifypwTest, ASecondPressWhileTheChangeRunsDoesNothing) {
    changeReply.withHeaderDelay(std::chrono::milliseconds(1500));
    change("abcdefgh", "abcdefgh");
    tester->settle();
    ASSERT_TRUE(loadingShows());
    change("abcdefgh", "abcdefgh");
    settleRequests(1);
    tester->settle();
    EXPECT_EQ(server.requestCount(), 1);
}

}  // namespace
}  // namespace account_test
