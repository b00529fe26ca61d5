// The sign-in page's form driven through the route table with the headless tester, against a
// loopback college service: its fields and buttons, the empty-field checks, and the pages opened
// above it.

#include "login_fixture.h"

#include <memory>

namespace {

using namespace login_test;
using ::testing::ElementsAre;

// ---- the form ----

TEST_F(LoginPageTest, ShowsTheFormAndItsButtons) {
    openLoginPage();
    for (const char* label : {"登入", "体验登入", "认识学院", "注册", "忘记密码?"})
        EXPECT_TRUE(tester->exists(byText(label))) << label;
    const auto& password = tester->find(byHint("密码")).get<ui::TextFieldProps>();
    EXPECT_TRUE(password.obscure);
    // The account field is the counter-check: a page that obscured both fields would pass the line
    // before.
    EXPECT_FALSE(tester->find(byHint("学号")).get<ui::TextFieldProps>().obscure);
}

// One form to submit: `account` and `password` are typed as they stand, and `toast` is the single
// message that must answer the tap.
struct ValidationCase {
    const char* name;
    const char* account;
    const char* password;
    const char* toast;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValidationCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginValidation : public LoginPageTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(LoginValidation, EmptyFieldShowsOneToastAndSendsNothing) {
    const ValidationCase& c = GetParam();
    openLoginPage();
    type(c.account, c.password);
    tester->tap(byText("登入"));
    // One matcher also fixes the count: for BothEmpty, a form that went on from the account check
    // to the password check would show two toasts and fail here.
    EXPECT_THAT(toastTexts(), ElementsAre(c.toast));
    EXPECT_EQ(tester->toasts().shown().front().place, ui::ToastPlace::center);
    EXPECT_EQ(tester->toasts().shown().front().background, GlobalStore::themeData().primary);
    EXPECT_TRUE(tester->overlay().events().empty()) << "no overlay before the checks pass";
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
}

// The three rows pin the order of the checks: with both fields empty the account's message is
// expected, and the password's only once an account is there.
INSTANTIATE_TEST_SUITE_P(Order, LoginValidation,
                         ::testing::Values(ValidationCase{"BothEmpty", "", "", "用户名不能为空！"},
                                           ValidationCase{"AccountEmpty", "", "secret", "用户名不能为空！"},
                                           ValidationCase{"PasswordEmpty", "20260001", "", "密码不能为空！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginPageTest, EnterInTheAccountFieldMovesToThePasswordAndEnterThereOnlyLeavesIt) {
    openLoginPage();
    // Both fields are filled so that a sign-in started by Enter would pass the empty-field checks
    // and show up below as a request or an overlay.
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
    // Proves that the dispatch reached this page; with the old state still in place, the text
    // checks below would say nothing about surviving a change.
    EXPECT_NE(after, before) << "the page state was replaced by a clone";
    // Shared pointers compare by address, so the page must hold the dispatched object itself, not
    // an equal copy.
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
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(tester->navigator().stack(), (std::vector<std::string>{"login_page", route}));

    tester->back();
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    EXPECT_EQ(tester->find(byHint("学号")).get<ui::TextFieldProps>().controller->text(), "20260001");
    EXPECT_EQ(server.requestCount(), 0);
}

// The case name comes from the route, because test names may hold only ASCII letters, digits and
// underscores, which the labels do not.
INSTANTIATE_TEST_SUITE_P(Links, OpensAbove,
                         ::testing::Values(std::pair{"忘记密码?", "forget_pass_page"},
                                           std::pair{"注册", "register_page"}),
                         [](const auto& info) { return std::string(info.param.second); });

TEST_F(LoginPageTest, AboutOpensTheIntroductionInTheBrowserWithoutTestingIt) {
    openLoginPage();
    tester->tap(byText("认识学院"));
    // This is the address SetUp put into the settings as introductionUrl, so the button must take
    // it from there.
    EXPECT_THAT(launched, ElementsAre("http://127.0.0.1:9/introduction"));
    EXPECT_TRUE(launchTested.empty());
    EXPECT_EQ(tester->navigator().stack(), std::vector<std::string>{"login_page"});
    EXPECT_EQ(server.requestCount(), 0);
}

}  // namespace
