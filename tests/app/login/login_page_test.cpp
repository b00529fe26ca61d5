// The sign-in page driven through the route table with the headless tester, against a loopback
// college service: signing in (login_form_test.cpp has the form and the pages opened above it).

#include "login_fixture.h"

namespace {

using namespace login_test;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing_support::runTask;

// ---- signing in ----

struct SignInCase {
    const char* name;
    const char* button;
    const char* account;  // typed; the trial sign-in sends the guest account whatever is typed
    const char* password;
    std::string sentAccount;
    std::string sentPassword;
    std::string token;
    std::int64_t expiresIn;
    const char* event;
    const char* home;
};

void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

class SignIn : public LoginPageTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignIn, PublishesReportsStoresAndReplacesTheSignInPage) {
    const SignInCase& c = GetParam();
    ASSERT_TRUE(runTask(prefs->setBool("isFirstRun", true)));
    ASSERT_TRUE(runTask(prefs->setString("latest_message", "notice 9")));
    ASSERT_TRUE(runTask(prefs->setInt("4711", 95)));  // a lesson position: cleared by the sign-in
    openLoginPage();
    type(c.account, c.password);
    tester->tap(byText(c.button));
    ASSERT_TRUE(waitForRoute(c.home)) << tester->dump();

    // The wire: the sign-in without a token, then the event with the new one.
    ASSERT_EQ(server.requestCount(), 2);
    const Request login = server.requests().at(0);
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.target, "/api/auth/login");
    EXPECT_FALSE(login.hasHeader("Authorization"));
    EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(formValue(login, "account"), c.sentAccount);
    EXPECT_EQ(formValue(login, "password"), c.sentPassword);
    const Request event = server.requests().at(1);
    EXPECT_EQ(event.method, "POST");
    EXPECT_EQ(event.target,
              "/api/auth/userevents?eventLable=user_login_count&eventCategory=userAlive&eventAction=" +
                  QByteArray(c.event));
    EXPECT_EQ(event.header("Authorization"), "Bearer " + QByteArray::fromStdString(c.token));

    // The app-wide user is the reply's, with its relative expiry.
    const auto published = GlobalStore::userInfo();
    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->accessToken, c.token);
    EXPECT_EQ(published->expiresIn, c.expiresIn);
    EXPECT_EQ(published->code, 200);

    // The preferences: cleared around the user, whose record holds the absolute expiry.
    EXPECT_THAT(prefs->keys(),
                UnorderedElementsAre("isFirstRun", "latest_message", "current_theme_bean", "userInfo"));
    EXPECT_EQ(prefs->getBool("isFirstRun"), true);
    EXPECT_EQ(prefs->getString("latest_message"), "notice 9");
    const Json stored = storedJson();
    std::vector<std::string> keys;
    for (const auto& item : stored.items()) keys.push_back(item.key());
    EXPECT_THAT(keys, ElementsAre("access_token", "token_type", "expires_in", "code", "id", "name", "account",
                                  "email", "created_at", "updated_at", "data"));
    EXPECT_EQ(stored["expires_in"], kRepliedAt + c.expiresIn * 500)
        << "taken when the reply came, not before";
    EXPECT_EQ(stored["access_token"], c.token);
    EXPECT_EQ(stored["token_type"], nullptr)
        << "only the token, expiry, code and message come from outside \"user\"";
    EXPECT_EQ(stored["code"], 200);
    EXPECT_EQ(stored["id"], 101);
    EXPECT_EQ(stored["account"], "20260001");
    EXPECT_EQ(stored["data"]["level"]["level"], "初级班");
    Json expected = published->toJson();
    expected["expires_in"] = kRepliedAt + c.expiresIn * 500;
    EXPECT_EQ(stored, expected) << "the published user's record with the absolute expiry";

    // What the user saw: the busy overlay, dismissed, and then the home screen in its place.
    EXPECT_THAT(tester->overlay().events(), ElementsAre(Overlay::Event{Overlay::Kind::loading, "登陆中..."},
                                                        Overlay::Event{Overlay::Kind::dismissed, ""}));
    EXPECT_TRUE(tester->toasts().shown().empty());
    ASSERT_TRUE(tester->navigator().lastPush());
    EXPECT_EQ(tester->navigator().lastPush()->route, c.home);
    EXPECT_TRUE(tester->navigator().lastPush()->replacement);
    EXPECT_TRUE(tester->navigator().lastPush()->args.empty());
}

INSTANTIATE_TEST_SUITE_P(Roads, SignIn,
                         ::testing::Values(SignInCase{"Student", "登入", "20260001", "sample-pass",
                                                      "20260001", "sample-pass", "student-token", 3600,
                                                      "windows_login", "windtab_page"},
                                           // A blank is a student number like any other: sent unchanged.
                                           SignInCase{"BlankAccount", "登入", " ", " pw ", " ", " pw ",
                                                      "student-token", 3600, "windows_login", "windtab_page"},
                                           // The guest is named "anonymity", whom clearing the cache does not
                                           // store; the record is written all the same.
                                           SignInCase{"Trial", "体验登入", "", "", kGuestId, kGuestPassword,
                                                      "guest-token", 7200, "login", "tabs_page"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginPageTest, TrialSignInIgnoresTheFormAndShowsTheTabShell) {
    openLoginPage();
    type("20260001", "");
    tester->tap(byText("体验登入"));
    ASSERT_TRUE(waitForRoute("tabs_page"));
    EXPECT_TRUE(tester->toasts().shown().empty()) << "no empty-field check";
    EXPECT_TRUE(tester->exists(byText("tabs_page"))) << tester->dump();
}

}  // namespace
