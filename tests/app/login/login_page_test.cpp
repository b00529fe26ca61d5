// The sign-in page driven through the route table with the headless tester, against a loopback
// college service: what the user sees, what goes over the wire and what is stored.

#include "pages/login/page.h"
#include "placeholder_page.h"

#include "page_test.h"

#include <QUrlQuery>

#include <gmock/gmock.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace page_test;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing_support::runTask;
using ui::test::byHint;
using ui::test::byText;

constexpr std::int64_t kRepliedAt = 1'765'000'123'456;  // the clock when the reply is sent
constexpr const char* kGuestId = "gu00001";
constexpr const char* kGuestPassword = "000000";

Json signInReply(const std::string& token, Json expiresIn, const std::string& name = "陈思远") {
    return {{"code", 200},
            {"message", "登录成功"},
            {"access_token", token},
            {"token_type", "bearer"},
            {"expires_in", std::move(expiresIn)},
            {"user",
             {{"id", 101},
              {"name", name},
              {"account", "20260001"},
              {"email", "siyuan@example.com"},
              {"created_at", "2025-01-01T00:00:00"},
              {"updated_at", "2025-02-01T00:00:00"},
              {"data", {{"dharma_name", "思远"}, {"level", {{"id", 2}, {"level", "初级班"}}}}}}}};
}

Response json(const Json& body) {
    return Response::json(QByteArray::fromStdString(body.dump()));
}

std::string formValue(const Request& request, const char* key) {
    QUrlQuery form(QString::fromUtf8(request.body).replace('+', ' '));
    return form.queryItemValue(key, QUrl::FullyDecoded).toStdString();
}

class LoginPageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        platform::Settings settings = settingsFor(server.baseUrl());
        settings.introductionUrl = "http://127.0.0.1:9/introduction";
        settings.guestUserId = kGuestId;
        settings.guestPassword = kGuestPassword;
        platform::setSettings(settings);
        // The shells' places are taken by stand-ins, so that their own start-ups do not run here.
        standIn("windtab_page", shellStandIn);
        standIn("tabs_page", tabsStandIn);

        // By default the service knows one student; tests script other answers before it.
        server.route("POST", "/api/auth/login", [this](const Request& r) {
            clock.setEpochMs(kRepliedAt);
            if (formValue(r, "account") == kGuestId)
                return json(signInReply("guest-token", 7200, "anonymity"));
            return json(signInReply("student-token", 3600));
        });
        server.route("POST", "/api/auth/userevents",
                     [](const Request&) { return Response::json(R"({"code":200,"message":"OK"})"); });
    }

    void openLoginPage() {
        openRoute("login_page");
        ASSERT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    }

    void type(const std::string& account, const std::string& password) {
        tester->enterText(byHint("学号"), account);
        tester->enterText(byHint("密码"), password);
    }

    // Settles until the page was replaced, or the sign-in gave up.
    bool waitForRoute(const std::string& route) {
        return testing_support::waitUntil([&] {
            tester->settle();
            return tester->navigator().stack() == std::vector<std::string>{route};
        });
    }

    bool waitForToast() {
        return testing_support::waitUntil([&] {
            tester->settle();
            return !tester->toasts().shown().empty();
        });
    }

    const LoginState& pageState() { return *topState<LoginState>(); }

    fw::AnyPage shellStandIn = placeholder::connectedPage("windtab_page", "WinTabsPage");
    fw::AnyPage tabsStandIn = placeholder::connectedPage("tabs_page", "TabsPage");
};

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

// ---- failures ----

struct FailureCase {
    const char* name;
    std::function<Response()> reply;
    const char* toast;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInFailure : public LoginPageTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SignInFailure, ShowsItsTextKeepsTheFormAndStoresNothing) {
    const FailureCase& c = GetParam();
    ASSERT_TRUE(runTask(prefs->setString("latest_message", "kept")));
    server.enqueue(c.reply());
    server.enqueue(c.reply());  // a connection dropped before the reply is sent again once
    openLoginPage();
    type("20260001", "wrong");
    tester->tap(byText("登入"));
    ASSERT_TRUE(waitForToast());

    EXPECT_THAT(toastTexts(), ElementsAre(c.toast));
    EXPECT_THAT(tester->overlay().events(), ElementsAre(Overlay::Event{Overlay::Kind::loading, "登陆中..."},
                                                        Overlay::Event{Overlay::Kind::dismissed, ""}));
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    EXPECT_EQ(tester->find(byHint("密码")).get<ui::TextFieldProps>().controller->text(), "wrong");
    EXPECT_EQ(GlobalStore::userInfo(), UserInfo::getInstance()) << "nobody published";
    EXPECT_THAT(prefs->keys(), ElementsAre("latest_message"));
    EXPECT_TRUE(requestsTo("/api/auth/userevents").empty());

    // The page is ready for the next try.
    server.clearQueue();
    tester->tap(byText("登入"));
    EXPECT_TRUE(waitForRoute("windtab_page"));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SignInFailure,
    ::testing::Values(
        FailureCase{"Refused",
                    [] {
                        return json({{"code", 401}, {"message", "账号或密码错误"}});
                    },
                    "用户名或密码错误！"},
        FailureCase{"OtherCode",
                    [] {
                        return json({{"code", 500}, {"message", "busy"}});
                    },
                    "用户名或密码错误！"},
        FailureCase{"ServerError",
                    [] { return Response::json(R"({"code":500})", 500, "Internal Server Error"); },
                    "网路或数据服务器异常"},
        FailureCase{"OtherStatusText", [] { return Response::json(R"({"code":200})", 200, "Fine"); },
                    "网路或数据服务器异常"},
        FailureCase{"NoReply", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
        FailureCase{"NotJson", [] { return Response::text("<html>gateway</html>"); },
                    "网路或数据服务器异常"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExpiryCase {
    const char* name;
    Json expiresIn;
};

void PrintTo(const ExpiryCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableExpiry : public LoginPageTest, public ::testing::WithParamInterface<ExpiryCase> {};

// No expiry, or one the stored epoch-milliseconds expiry cannot hold: the reply is unreadable.
TEST_P(UnusableExpiry, RaisesTheErrorFlagAndLeavesThePageAsItIs) {
    Json reply = signInReply("student-token", GetParam().expiresIn);
    server.enqueue(json(reply));
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText("登入"));
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return GlobalStore::store().getState()->errorStatus == true;
    }));
    EXPECT_TRUE(tester->toasts().shown().empty());
    EXPECT_EQ(tester->overlay().current(), std::nullopt) << "the overlay is gone";
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    EXPECT_FALSE(prefs->getString("userInfo"));
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableExpiry,
                         ::testing::Values(ExpiryCase{"Absent", nullptr}, ExpiryCase{"Negative", -3600},
                                           ExpiryCase{"MinusOne", -1},
                                           // times 500 beyond 64 bits
                                           ExpiryCase{"Largest", std::numeric_limits<std::int64_t>::max()},
                                           ExpiryCase{"JustTooLargeToMultiply",
                                                      std::numeric_limits<std::int64_t>::max() / 500 + 1},
                                           // times 500 fits, the reply time added does not
                                           ExpiryCase{"TooLargeToAdd",
                                                      std::numeric_limits<std::int64_t>::max() / 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- one sign-in at a time ----

TEST_F(LoginPageTest, PressesWhileASignInRunsDoNothing) {
    server.enqueue(json(signInReply("student-token", 3600)).withHeaderDelay(300ms));
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText("登入"));
    ASSERT_TRUE(server.waitForRequests(1));
    tester->tap(byText("登入"));
    tester->tap(byText("体验登入"));
    tester->enterText(byHint("学号"), "");
    tester->tap(byText("登入"));  // not even the empty-field check runs
    ASSERT_TRUE(waitForRoute("windtab_page"));

    EXPECT_EQ(requestsTo("/api/auth/login").size(), 1);
    EXPECT_EQ(requestsTo("/api/auth/userevents").size(), 1);
    EXPECT_TRUE(tester->toasts().shown().empty());
    EXPECT_EQ(tester->navigator().pushes().size(), 1);
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading).size(), 1);
}

// ---- pages opened while a sign-in runs ----

struct OpenedAboveCase {
    const char* name;
    const char* signIn;  // the button that starts the sign-in
    const char* opens;   // the button that opens a page above meanwhile
    const char* above;   // that page's route
    const char* home;    // the route that takes the sign-in page's place
};

void PrintTo(const OpenedAboveCase& c, std::ostream* os) {
    *os << c.name;
}

class PageOpenedDuringSignIn : public LoginPageTest, public ::testing::WithParamInterface<OpenedAboveCase> {};

TEST_P(PageOpenedDuringSignIn, TheSignInPageGoesAndThePageAboveStays) {
    const OpenedAboveCase& c = GetParam();
    server.clearRoutes();
    server.route("POST", "/api/auth/login", [](const Request& r) {
        return json(signInReply(formValue(r, "account") == kGuestId ? "guest-token" : "student-token", 3600))
            .withHeaderDelay(300ms);
    });
    server.route("POST", "/api/auth/userevents",
                 [](const Request&) { return Response::json(R"({"code":200,"message":"OK"})"); });
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText(c.signIn));
    ASSERT_TRUE(server.waitForRequests(1));
    tester->tap(byText(c.opens));
    const std::vector<std::string> above = {"login_page", c.above};
    ASSERT_EQ(tester->navigator().stack(), above);

    const std::vector<std::string> signedIn = {c.home, c.above};
    EXPECT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return tester->navigator().stack() == signedIn;
    })) << "the stack is "
        << testing::PrintToString(tester->navigator().stack());
    // Back from the page above shows the home screen, not the form with the typed password.
    tester->navigator().pop();
    tester->settle();
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{c.home});
    EXPECT_FALSE(tester->exists(byHint("密码")));
}

INSTANTIATE_TEST_SUITE_P(Table, PageOpenedDuringSignIn,
                         ::testing::Values(OpenedAboveCase{"RegisterDuringSignIn", "登入", "注册",
                                                           "register_page", "windtab_page"},
                                           OpenedAboveCase{"ForgottenPasswordDuringTrial", "体验登入",
                                                           "忘记密码?", "forget_pass_page", "tabs_page"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
