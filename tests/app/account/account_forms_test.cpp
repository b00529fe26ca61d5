// The forgotten password, driven through the route table against the loopback college service
// (registration_test.cpp has the registration and its success page).

#include "pages/login/forget/page.h"

#include "account_fixture.h"

#include <gmock/gmock.h>

namespace account_test {
namespace {

using ::testing::ElementsAre;

// Starts each test on the forgotten-password page, reached from the login page, with a service
// route whose answer the test can choose.
class ForgetPassTest : public AccountTest {
  protected:
    void SetUp() override {
        AccountTest::SetUp();
        // The reply is read when a request arrives, so a test may change forgetReply at any time
        // before it sends.
        server.route("POST", "/api/auth/forgetpassword", [this](const Request&) { return forgetReply; });
        openRoute("login_page");
        // Going through the link leaves login_page underneath, so a closed page shows as a stack
        // of one.
        tester->tap(byText("忘记密码?"));
        ASSERT_THAT(tester->navigator().stack(), ElementsAre("login_page", "forget_pass_page"));
    }

    // Only types and presses; the caller has to wait for the request and its outcome.
    void send(const std::string& text) {
        tester->enterText(byHint("学号/email"), text);
        tester->tap(byText("提交"));
    }

    Response forgetReply = reply({{"code", 200}, {"message", "邮件已发送"}});
};

TEST_F(ForgetPassTest, AnEmptyFieldSendsNothing) {
    tester->tap(byText("提交"));
    // The complaint is expected right after the tap, with no settling in between.
    EXPECT_THAT(overlayTexts(Overlay::Kind::info), ElementsAre("请输入电子邮件地址"));
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ForgetPassTest, TheTextGoesAsTypedAndThePageClosesOnceTheMessageHasBeenShown) {
    // Holds the success message open until completeMessage(), so that the state before the page
    // closes can be checked.
    tester->overlay().autoComplete = false;
    // Two spaces are neither trimmed nor taken for an empty field.
    for (const std::string text : {"  "}) {
        send(text);
        // The request's arrival alone is too early: the reply has been handled only once the
        // loading overlay is gone too.
        settleUntil([&] { return server.requestCount() == 1 && !loadingShows(); });
        EXPECT_EQ(formFields(server.requests().at(0)),
                  (std::vector<std::pair<std::string, std::string>>{{"email", text}}));
    }
    EXPECT_EQ(server.requests().at(0).header("Authorization"), "");
    ASSERT_EQ(tester->overlay().current(), (Overlay::Event{Overlay::Kind::success, "邮件已发送"}));
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page", "forget_pass_page"))
        << "the page waits for the message";
    tester->overlay().completeMessage();
    tester->settle();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
}

// Without a message to show the page closes at once: no empty success overlay first.
TEST_F(ForgetPassTest, ASuccessWithoutAMessageClosesThePageAtOnce) {
    // A missing message and an empty one must behave alike.
    for (const Json& accepted : {Json{{"code", 200}}, Json{{"code", 200}, {"message", ""}}}) {
        SCOPED_TRACE(accepted.dump());
        forgetReply = reply(accepted);
        send("nobody@example.com");
        settleUntil([&] { return tester->navigator().stack().size() == 1; });
        EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
        EXPECT_TRUE(overlayTexts(Overlay::Kind::success).empty());
        EXPECT_FALSE(tester->overlay().current().has_value());
        // Opens the page again for the next round, since this one closed it.
        tester->tap(byText("忘记密码?"));
    }
}

// The one field takes either kind of name, and the form key is "email" for both.
TEST_F(ForgetPassTest, AStudentNumberIsSentUnderEmail) {
    send("s2023001");
    settleRequests(1);
    EXPECT_EQ(formValue(server.requests().at(0), "email"), "s2023001");
}

TEST_F(ForgetPassTest, EnterDoesNotSubmit) {
    tester->enterText(byHint("学号/email"), "s2023001");
    tester->submit(byHint("学号/email"));
    // Gives a request that Enter might have started time to arrive before the count is checked.
    tester->settle();
    EXPECT_EQ(server.requestCount(), 0);
}

// One failing reply and the exact error text it must show. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct ForgetFailureCase {
    const char* name;
    Response reply;
    const char* error;
};

class ForgetPassFails : public ForgetPassTest, public ::testing::WithParamInterface<ForgetFailureCase> {};

TEST_P(ForgetPassFails, ShowsTheErrorAndKeepsThePageAndText) {
    forgetReply = GetParam().reply;
    send("nobody@example.com");
    settleRequests(1);
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page", "forget_pass_page"));
    EXPECT_EQ(topState<ForgetPassState>()->textController->text(), "nobody@example.com");
    // Neither the loading overlay nor the error may still be up at the end.
    EXPECT_FALSE(tester->overlay().current().has_value());
}

// The service's own words are shown only when they come as a non-empty text. Code 200 alone is not
// success: with the number 5 as its message, the reply ends in the page's own error text.
INSTANTIATE_TEST_SUITE_P(
    Replies, ForgetPassFails,
    ::testing::Values(
        ForgetFailureCase{"Refused", reply({{"code", 404}, {"message", "该邮箱尚未注册"}}), "该邮箱尚未注册"},
        // A refusal without words of its own gets the page's.
        ForgetFailureCase{"RefusedWithoutMessage", reply({{"code", 404}}), "找回密码失败，联系相关人员."},
        ForgetFailureCase{"RefusedWithAnEmptyMessage", reply({{"code", 404}, {"message", ""}}),
                          "找回密码失败，联系相关人员."},
        ForgetFailureCase{"ErrorStatus", Response::status(500, "Internal Server Error"), "找回密码失败，联系相关人员."},
        ForgetFailureCase{"NotJson", Response::text("<html>"), "找回密码失败，联系相关人员."},
        ForgetFailureCase{"MessageOfTheWrongType", reply({{"code", 200}, {"message", 5}}),
                          "找回密码失败，联系相关人员."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace account_test
