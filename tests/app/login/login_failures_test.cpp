// The sign-in page's failures: the replies it cannot use, one sign-in at a time, and pages opened
// while a sign-in runs.

#include "login_fixture.h"

#include <chrono>
#include <limits>

namespace {

using namespace std::chrono_literals;
using namespace login_test;
using ::testing::ElementsAre;
using testing_support::runTask;

// ---- failures ----

struct FailureCase {
    const char* name;
    // A function rather than a finished reply, because the test needs two of them and builds each
    // one anew.
    std::function<Response()> reply;
    const char* toast;
};

// Lets a failing case print its name; the function member has no readable form of its own.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInFailure : public LoginPageTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(SignInFailure, ShowsItsTextKeepsTheFormAndStoresNothing) {
    const FailureCase& c = GetParam();
    // An unrelated preference stored beforehand. Finding it as the only key afterwards shows that
    // the failure neither added anything nor cleared the storage.
    ASSERT_TRUE(runTask(prefs->setString("latest_message", "kept")));
    server.enqueue(c.reply());
    server.enqueue(c.reply());  // a connection dropped before the reply is sent again once
    openLoginPage();
    type("20260001", "wrong");
    tester->tap(byText("登入"));
    ASSERT_TRUE(waitForToast());

    EXPECT_THAT(toastTexts(), ElementsAre(c.toast));
    // Exactly one loading text and its removal, in that order: the overlay is gone and no error
    // overlay was used, since the message is a toast.
    EXPECT_THAT(tester->overlay().events(), ElementsAre(Overlay::Event{Overlay::Kind::loading, "登陆中..."},
                                                        Overlay::Event{Overlay::Kind::dismissed, ""}));
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    // The typed password stays in the field, so the user can correct it.
    EXPECT_EQ(tester->find(byHint("密码")).get<ui::TextFieldProps>().controller->text(), "wrong");
    EXPECT_EQ(GlobalStore::userInfo(), UserInfo::getInstance()) << "nobody published";
    EXPECT_THAT(prefs->keys(), ElementsAre("latest_message"));
    // The event is reported only after a successful sign-in.
    EXPECT_TRUE(requestsTo("/api/auth/userevents").empty());

    // The page is ready for the next try.
    server.clearQueue();
    // Emptying the queue also dropped the second copy of the failure, which most cases leave
    // unused; otherwise this try could fail as well. The form is unchanged, and the server's usual
    // answer now lets it through.
    tester->tap(byText("登入"));
    EXPECT_TRUE(waitForRoute("windtab_page"));
}

// The text depends on where the refusal stands. A "code" other than 200 in a readable body with
// status 200 blames the credentials, even 500, and so do the statuses 401, 403 and 422. Status 500
// or 503, no reply and a body that is not JSON blame the network or server. So does status 200
// with the reason "Fine", although its body says 200.
INSTANTIATE_TEST_SUITE_P(
    Replies, SignInFailure,
    ::testing::Values(
        FailureCase{"Refused",
                    [] {
                        // The status here is 200; the refusal is only in the body.
                        return reply({{"code", 401}, {"message", "账号或密码错误"}});
                    },
                    "用户名或密码错误！"},
        FailureCase{"OtherCode",
                    [] {
                        return reply({{"code", 500}, {"message", "busy"}});
                    },
                    "用户名或密码错误！"},
        // A service that turns the credentials away with a status says the same.
        FailureCase{"Status401",
                    [] { return Response::json(R"({"message":"Unauthenticated."})", 401, "Unauthorized"); },
                    "用户名或密码错误！"},
        FailureCase{"Status403", [] { return Response::status(403, "Forbidden"); }, "用户名或密码错误！"},
        FailureCase{"Status422",
                    [] {
                        // The body has no "code", so the status alone must decide.
                        return Response::json(R"({"message":"invalid","errors":{"password":["wrong"]}})", 422,
                                              "Unprocessable Entity");
                    },
                    "用户名或密码错误！"},
        FailureCase{"ServerError",
                    [] { return Response::json(R"({"code":500})", 500, "Internal Server Error"); },
                    "网路或数据服务器异常"},
        FailureCase{"Unavailable", [] { return Response::status(503, "Service Unavailable"); },
                    "网路或数据服务器异常"},
        FailureCase{"OtherStatusText", [] { return Response::json(R"({"code":200})", 200, "Fine"); },
                    "网路或数据服务器异常"},
        FailureCase{"NoReply", [] { return Response::dropBeforeReply(); }, "网路或数据服务器异常"},
        FailureCase{"NotJson", [] { return Response::text("<html>gateway</html>"); },
                    "网路或数据服务器异常"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExpiryCase {
    const char* name;
    // Held as Json so that one case can pass null where the others pass numbers.
    Json expiresIn;
};

void PrintTo(const ExpiryCase& c, std::ostream* os) {
    *os << c.name;
}

class UnusableExpiry : public LoginPageTest, public ::testing::WithParamInterface<ExpiryCase> {};

// No expiry, or one the stored epoch-milliseconds expiry cannot hold: the reply is unreadable.
TEST_P(UnusableExpiry, RaisesTheErrorFlagAndLeavesThePageAsItIs) {
    server.enqueue(reply(signInReply("student-token", GetParam().expiresIn)));
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText("登入"));
    // No toast appears in these cases, so the wait is for the error flag in the global store.
    ASSERT_TRUE(testing_support::waitUntil([&] {
        tester->settle();
        return GlobalStore::store().getState()->errorStatus == true;
    }));
    EXPECT_TRUE(tester->toasts().shown().empty());
    EXPECT_EQ(tester->overlay().current(), std::nullopt) << "the overlay is gone";
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    // The token in the reply was usable, yet nothing of the user is stored when the expiry is not.
    EXPECT_FALSE(prefs->getString("userInfo"));
}

// The 64-bit maximum is 9223372036854775807, and divided by 500 it gives 18446744073709551. Times
// 500 that is 9223372036854775500, which leaves room for 307, far less than the present time in
// milliseconds, so the addition overflows. One more before multiplying gives 9223372036854776000,
// which is already 193 too large.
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
    // The delay keeps the sign-in running while the presses below are made.
    server.enqueue(reply(signInReply("student-token", 3600)).withHeaderDelay(300ms));
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText("登入"));
    // Once the request has reached the server the sign-in is surely running; earlier presses could
    // not show that they were ignored.
    ASSERT_TRUE(server.waitForRequests(1));
    tester->tap(byText("登入"));
    tester->tap(byText("体验登入"));
    // An empty student number would normally raise a toast on the next press. None may appear,
    // which shows that the press is dropped before the form is looked at.
    tester->enterText(byHint("学号"), "");
    tester->tap(byText("登入"));  // not even the empty-field check runs
    ASSERT_TRUE(waitForRoute("windtab_page"));

    // One login and one event: neither the repeated press nor the trial button started a second
    // sign-in.
    EXPECT_EQ(requestsTo("/api/auth/login").size(), 1);
    EXPECT_EQ(requestsTo("/api/auth/userevents").size(), 1);
    EXPECT_TRUE(tester->toasts().shown().empty());
    EXPECT_EQ(tester->navigator().pushes().size(), 1);
    EXPECT_EQ(tester->overlay().texts(Overlay::Kind::loading).size(), 1);
}

// ---- pages opened while a sign-in runs ----

struct OpenedAboveCase {
    // A plain struct of texts, so one test body covers both ways of signing in.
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
    // Removes the fixture's own routes, so that the delayed login below is the one that answers.
    server.clearRoutes();
    server.route("POST", "/api/auth/login", [](const Request& r) {
        // The trial button signs in with the guest account, so the account field tells the two
        // buttons apart and one route serves both.
        return reply(signInReply(formValue(r, "account") == kGuestId ? "guest-token" : "student-token", 3600))
            .withHeaderDelay(300ms);
    });
    server.route("POST", "/api/auth/userevents",
                 [](const Request&) { return Response::json(R"({"code":200,"message":"OK"})"); });
    openLoginPage();
    type("20260001", "sample-pass");
    tester->tap(byText(c.signIn));
    // The other page must open while the request is on its way, not before it was sent.
    ASSERT_TRUE(server.waitForRequests(1));
    tester->tap(byText(c.opens));
    const std::vector<std::string> above = {"login_page", c.above};
    ASSERT_EQ(tester->navigator().stack(), above);

    // The home route takes the lower place only. A sign-in that replaced the top of the stack
    // would remove the page the user has just opened.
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

// An ordinary sign-in leads to "windtab_page" and the trial to "tabs_page", so each case also
// checks that the right home screen was put beneath.
INSTANTIATE_TEST_SUITE_P(Table, PageOpenedDuringSignIn,
                         ::testing::Values(OpenedAboveCase{"RegisterDuringSignIn", "登入", "注册",
                                                           "register_page", "windtab_page"},
                                           OpenedAboveCase{"ForgottenPasswordDuringTrial", "体验登入",
                                                           "忘记密码?", "forget_pass_page", "tabs_page"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
