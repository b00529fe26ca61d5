// The sign-in page driven through the route table with the headless tester, against a loopback
// college service: the form, the pages opened above it, and signing in.

#include "login_fixture.h"

#include <chrono>
#include <limits>
#include <memory>

namespace {

using namespace std::chrono_literals;
using namespace login_test;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing_support::runTask;

// ---- the form ----

TEST_F(LoginPageTest, ShowsTheFormAndItsButtons) {
    openLoginPage();
    for (const char* label : {"登入", "体验登入", "认识学院", "注册", "忘记密码?"})
        EXPECT_TRUE(tester->exists(byText(label))) << label;
    const auto& password = tester->find(byHint("密码")).get<ui::TextFieldProps>();
    EXPECT_TRUE(password.obscure);
    EXPECT_FALSE(tester->find(byHint("学号")).get<ui::TextFieldProps>().obscure);
}

struct ValidationCase {
    const char* name;
    const char* account;
    const char* password;
    const char* toast;
};

void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginValidation : public LoginPageTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(LoginValidation, EmptyFieldShowsOneToastAndSendsNothing) {
    const ValidationCase& c = GetParam();
    openLoginPage();
    type(c.account, c.password);
    tester->tap(byText("登入"));
    EXPECT_THAT(toastTexts(), ElementsAre(c.toast));
    EXPECT_EQ(tester->toasts().shown().front().place, ui::ToastPlace::center);
    EXPECT_EQ(tester->toasts().shown().front().background, GlobalStore::themeData().primary);
    EXPECT_TRUE(tester->overlay().events().empty()) << "no overlay before the checks pass";
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
}

INSTANTIATE_TEST_SUITE_P(Order, LoginValidation,
                         ::testing::Values(ValidationCase{"BothEmpty", "", "", "用户名不能为空！"},
                                           ValidationCase{"AccountEmpty", "", "secret", "用户名不能为空！"},
                                           ValidationCase{"PasswordEmpty", "20260001", "", "密码不能为空！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginPageTest, EnterInTheAccountFieldMovesToThePasswordAndEnterThereOnlyLeavesIt) {
    openLoginPage();
    type("20260001", "sample-pass");
    const LoginState& state = pageState();
    tester->submit(byHint("学号"));
    EXPECT_TRUE(state.passwordFocusNode->hasFocus());
    tester->submit(byHint("密码"));
    EXPECT_FALSE(state.passwordFocusNode->hasFocus());
    EXPECT_EQ(server.requestCount(), 0) << "completing the password does not sign in";
    EXPECT_TRUE(tester->overlay().events().empty());
}

TEST_F(LoginPageTest, TypedTextSurvivesAnAppWideChange) {
    openLoginPage();
    type("20260001", "sample-pass");
    fw::PageInstance* page = &topPage();
    const auto before = page->state<LoginState>();

    auto someone = std::make_shared<UserInfo>();
    someone->name = "someone";
    GlobalStore::store().dispatch(GlobalReducerCreator::setUserInfoReducer(someone));
    tester->settle();

    const auto after = page->state<LoginState>();
    EXPECT_NE(after, before) << "the page state was replaced by a clone";
    EXPECT_EQ(after->userInfo, someone);
    EXPECT_EQ(tester->find(byHint("学号")).get<ui::TextFieldProps>().controller->text(), "20260001");
    EXPECT_EQ(tester->find(byHint("密码")).get<ui::TextFieldProps>().controller->text(), "sample-pass");
}

// ---- pages opened above the sign-in page ----

class OpensAbove : public LoginPageTest,
                   public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(OpensAbove, TheSignInPageStaysBeneathWithItsFields) {
    const auto& [label, route] = GetParam();
    // Only the sign-in page's own requests are counted: the opened page stands in as a placeholder.
    standIn(route, placeholder::page(route, route));
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText(label));
    ASSERT_TRUE(tester->navigator().lastPush());
    EXPECT_EQ(tester->navigator().lastPush()->route, route);
    EXPECT_FALSE(tester->navigator().lastPush()->replacement);
    EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"login_page", route}));

    tester->back();
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    EXPECT_EQ(tester->find(byHint("学号")).get<ui::TextFieldProps>().controller->text(), "20260001");
    EXPECT_EQ(server.requestCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Links, OpensAbove,
                         ::testing::Values(std::pair{"忘记密码?", "forget_pass_page"},
                                           std::pair{"注册", "register_page"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST_F(LoginPageTest, AboutOpensTheIntroductionInTheBrowserWithoutTestingIt) {
    openLoginPage();
    tester->tap(byText("认识学院"));
    EXPECT_THAT(launched, ElementsAre("http://127.0.0.1:9/introduction"));
    EXPECT_TRUE(launchTested.empty());
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    EXPECT_EQ(server.requestCount(), 0);
}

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
