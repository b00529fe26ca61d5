// The registration and the registration success, driven through the route table against the
// loopback college service: the guide, the form's checks, what is sent, and the refusals.

#include "pages/register/page.h"
#include "pages/registersucess/page.h"

#include "account_fixture.h"

#include <gmock/gmock.h>

#include <functional>

namespace account_test {
namespace {

using ::testing::ElementsAre;

// ---- registration ----

using register_user::kGuideLoading;
// Walks through a registration: the sign-in page opens the registration, its first page shows the
// guide, its second holds the form, and a successful send puts the success page in its place.
// RegisterTest keeps the service's two replies as members, which a test replaces before the
// request they answer. The usual order is openRegister(), fill(), submit() and settleRequests(2),
// where the guide is the first request and the registration the second. Two tests skip the page
// and call the form's check functions directly.
constexpr const char* kGuide = "<h3>入学须知</h3><p>请先阅读。</p>";

// The base of the parameterised suites below, which add their case tables and reuse its replies
// and helpers.
class RegisterTest : public AccountTest {
  public:
    // Public because CheckCase, which is not a member, names this type in its function's
    // signature.
    struct Form {
        std::string name, address, language, nationality, email, password, again;
    };

  protected:
    void SetUp() override {
        AccountTest::SetUp();
        // The reply is read when the request arrives, so a change made after SetUp still counts if
        // it comes before openRegister().
        server.route("GET", "/api/auth/guide", [this](const Request&) { return guideReply; });
        server.route("POST", "/api/auth/register", [this](const Request&) { return registerReply; });
    }

    // Goes through the sign-in page instead of opening the route directly, so "login_page" lies
    // underneath; the tests that leave the registration check that they land there.
    void openRegister() {
        openRoute("login_page");
        tester->tap(byText("注册"));
        settleRequests(1);
        ASSERT_THAT(tester->navigator().stack(), ElementsAre("login_page", "register_page"));
    }

    RegisterUserState& state() { return *topState<RegisterUserState>(); }

    // Turns to the second page first, where the form's fields are. Gender, birthday and the
    // optional fields are left untouched, so a test that needs them sets them after this call.
    void fill(const Form& f) {
        tester->showPage(byKey("registerPages"), 1);
        tester->enterText(byHint("姓名"), f.name);
        tester->enterText(byHint("地址"), f.address);
        tester->enterText(byHint("语言"), f.language);
        tester->enterText(byHint("国籍"), f.nationality);
        tester->enterText(byHint("电子邮件"), f.email);
        tester->enterText(byHint("密码"), f.password);
        tester->enterText(byHint("再确认密码"), f.again);
    }
    // Does not wait for anything, so that a test can look at the page or press again while the
    // send is still running.
    void submit() { tester->tap(byText("送出")); }

    // Sits on the lower limits: a name of 2 characters, an address of 5 and a password of 8. A
    // check that became stricter by one would fail the tests that send this form.
    static Form valid() {
        return {"张三", "北京市海淀", "中文", "中国", "zs@example.com", "12345678", "12345678"};
    }

    // The guide is accepted with code 200, the status text OK and a text in data.content; the
    // guide's case table breaks these one at a time.
    Response guideReply = reply({{"code", 200}, {"message", "OK"}, {"data", {{"content", kGuide}}}});
    Response registerReply = reply({{"code", 200},
                                   {"message", "注册成功，请使用学号登录"},
                                   {"user", {{"id", 300}, {"account", "20260042"}}}});
};

TEST_F(RegisterTest, TheGuideLoadsWithoutTokenAndTheSwitchBarFollowsThePageShown) {
    // Signing in first gives the app a token, so the empty Authorization header shows that the
    // guide's request leaves it out on purpose and not for want of one.
    signIn();
    openRegister();
    EXPECT_EQ(requestsTo("/api/auth/guide").at(0).header("Authorization"), "");
    EXPECT_EQ(state().guideText, kGuide);
    EXPECT_FALSE(tester->exists(byText("数据加载中...")));
    EXPECT_FALSE(tester->overlay().current().has_value());

    // Returns the first label whose text is not white, or an empty text if both are white. Dark
    // text on both would still give "入学指导", so the check for "注册" is the one that proves the
    // highlight moved.
    auto highlighted = [&] {
        // The selected switch button is white with dark text.
        for (const char* label : {"入学指导", "注册"}) {
            // Searches inside the switch bar because the same words can stand elsewhere on the
            // page.
            const auto& text = tester->find(inside(byKey("switchBar"), byText(label))).get<ui::TextStyle>();
            if (text.color != ui::colors::white) return std::string(label);
        }
        return std::string();
    };
    EXPECT_EQ(highlighted(), "入学指导");
    // The page can be changed by the button, by a swipe or by the bar. Each way has to update
    // pageIndex, and the two checks after the swipe show that the bar follows the page and not
    // just its own taps.
    tester->tap(byText("下一步"));
    EXPECT_EQ(state().pageIndex, 1);
    EXPECT_EQ(highlighted(), "注册");
    tester->showPage(byKey("registerPages"), 0);  // a swipe back
    EXPECT_EQ(state().pageIndex, 0);
    EXPECT_EQ(highlighted(), "入学指导");
    tester->tap(inside(byKey("switchBar"), byText("注册")));
    EXPECT_EQ(state().pageIndex, 1);
    EXPECT_TRUE(tester->exists(byHint("姓名")));
}

struct GuideCase {
    const char* name;
    Response reply;
    // Either the loading text, which stays when no guide could be read, or the text that takes the
    // guide's place.
    const char* shown;
};

class RegisterGuide : public RegisterTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(RegisterGuide, AFailedGuideShowsItsText) {
    guideReply = GetParam().reply;
    openRegister();
    // The two outcomes appear in different widgets: the loading text is plain text, while a guide
    // or its failure text is in guideText and drawn by the html widget.
    if (std::string(GetParam().shown) == kGuideLoading) {
        EXPECT_TRUE(tester->exists(byText(kGuideLoading)));
    } else {
        EXPECT_EQ(state().guideText, GetParam().shown);
        EXPECT_EQ(tester->count(byKind(ui::kinds::html)), 1);
    }
    // Whichever text is shown, the loading overlay must be gone, or it would cover the form.
    EXPECT_FALSE(tester->overlay().current().has_value());
}

// "OtherCode" has the message OK but code 500, so the code decides. "NoContent" has code 200 and
// an empty data object, and is treated like a request that failed.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegisterGuide,
    ::testing::Values(
        GuideCase{"OtherCode", reply({{"code", 500}, {"message", "OK"}}), "请求数据失败了"},
        // No guide came at all: the loading text stays, with no failure text for a guide.
        GuideCase{"ErrorStatus", Response::status(503, "Service Unavailable"), register_user::kGuideLoading},
        GuideCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Fine"),
                  register_user::kGuideLoading},
        GuideCase{"NoContent", reply({{"code", 200}, {"message", "OK"}, {"data", Json::object()}}),
                  register_user::kGuideLoading}),
    [](const auto& info) { return std::string(info.param.name); });

// The checks in their order: the first that fails is the one toast, and nothing is sent.
struct CheckCase {
    const char* name;
    // Changes a copy of the valid form in place, so a case names just the fields it breaks.
    std::function<void(RegisterTest::Form&)> change;
    const char* toast;
};

class RegisterChecks : public RegisterTest, public ::testing::WithParamInterface<CheckCase> {};

// Toasts carry these messages, unlike the profile page's checks, which use error overlays.
TEST_P(RegisterChecks, ShowTheFirstFailingCheck) {
    openRegister();
    Form form = valid();
    // The change comes before fill(), which then types the broken values, empty ones included.
    GetParam().change(form);
    fill(form);
    submit();
    tester->settle();
    EXPECT_THAT(toastTexts(), ElementsAre(GetParam().toast));
    // The path is the registration's alone, so the guide's request does not count here.
    EXPECT_TRUE(requestsTo("/api/auth/register").isEmpty());
}

// "EmptyForm" fails many checks and shows the name's, the first. In "DifferentShortPasswords" both
// texts have seven characters and differ, so the two password checks would both fail and the
// mismatch wins.
INSTANTIATE_TEST_SUITE_P(
    Forms, RegisterChecks,
    ::testing::Values(
        CheckCase{"EmptyForm", [](auto& f) { f = {}; }, "姓名不能为空！"},
        // One UTF-16 unit: a single Chinese character is too short.
        CheckCase{"OneCharacterName", [](auto& f) { f.name = "张"; }, "姓名长度不能小于2！"},
        CheckCase{"EmptyAddress", [](auto& f) { f.address = ""; }, "地址不能为空！"},
        CheckCase{"FourCharacterAddress", [](auto& f) { f.address = "北京海淀"; }, "地址长度不能小于5！"},
        CheckCase{"EmptyLanguage", [](auto& f) { f.language = ""; }, "语言不能为空！"},
        CheckCase{"EmptyNationality", [](auto& f) { f.nationality = ""; }, "国籍不能为空！"},
        CheckCase{"EmptyEmail", [](auto& f) { f.email = ""; }, "电子邮件不能为空！"},
        CheckCase{"EmptyPassword", [](auto& f) { f.password = ""; }, "密码不能为空！"},
        CheckCase{"EmptyRepeat", [](auto& f) { f.again = ""; }, "验证密码不能为空！"},
        // Equality is tested before the length.
        CheckCase{"DifferentShortPasswords", [](auto& f) { f.password = "1234567", f.again = "7654321"; },
                  "验证密码不一致！"},
        CheckCase{"SameShortPasswords", [](auto& f) { f.password = f.again = "1234567"; },
                  "密码长度不能小于8！"}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills a bare state and calls formError, with no page and no service. The name is one character
// but two units, which meets the minimum of 2; four such characters make the eight units a
// password needs.
TEST(RegisterLengths, CountUtf16Units) {
    // A character beyond the basic plane is two units: a one-character name of it passes.
    auto state = register_user::initState({});
    state->nameController->setText("𠀋");
    state->addressController->setText("12345");
    state->languageController->setText("x");
    state->nationalityController->setText("x");
    state->emailController->setText("x");
    state->passwordController->setText("𠀋𠀋𠀋𠀋");  // eight units
    state->passwordAgainController->setText("𠀋𠀋𠀋𠀋");
    // No value means that no check failed; a failing one would give its text.
    EXPECT_EQ(register_user::formError(*state), std::nullopt);
}

// Gender and birthday are set after fill(), which leaves them alone. The picked "女" is sent as "2"
// here, while the profile page sends the word itself.
TEST_F(RegisterTest, AValidFormIsSentInOrderAndTheSuccessPageTakesTheRegistrationsPlace) {
    openRegister();
    fill(valid());
    tester->choose(byKey("gender"), "女");
    tester->pickDate(byHint("出生年月"), "1990-05-17");
    submit();
    settleRequests(2);
    // Index 0, although it is the second request of the test: the guide went to another path.
    const Request sent = requestsTo("/api/auth/register").at(0);
    EXPECT_EQ(sent.header("Authorization"), "");
    // The pairs are compared in order. Optional fields left alone are sent as empty texts rather
    // than dropped, and the repeated password goes along as "check_password".
    EXPECT_EQ(formFields(sent), (std::vector<std::pair<std::string, std::string>>{
                                    {"name", "张三"},
                                    {"gender", "2"},
                                    {"job", ""},
                                    {"phone", ""},
                                    {"address", "北京市海淀"},
                                    {"dharma_name", ""},
                                    {"birthday", "1990-05-17"},
                                    {"language", "中文"},
                                    {"nationality", "中国"},
                                    {"email", "zs@example.com"},
                                    {"skill", ""},
                                    {"password", "12345678"},
                                    {"check_password", "12345678"},
                                    {"volunteer", ""},
                                }));
    // The registration is replaced, not covered, so going back from the success page cannot return
    // to a form that was already sent.
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page", "success_page"));
    EXPECT_TRUE(tester->exists(byText("注册成功，请使用学号登录\n")));
    EXPECT_TRUE(tester->exists(byText("您的学号是:20260042,请登入")));
    // Looks through the whole console output for the password, which the form sent twice.
    EXPECT_FALSE(console.all().find("12345678") != std::string::npos) << "no password is printed";

    tester->tap(byText("登入"));
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
}

// With no gender chosen the form sends "1", its starting value, while the other untouched fields
// go empty.
TEST_F(RegisterTest, UntouchedFieldsGoEmptyWithGenderOneAndAnyPickedBirthdayIsSent) {
    openRegister();
    fill(valid());
    // A day that does not exist is refused by the field, but stored and sent all the same.
    tester->pickDate(byHint("出生年月"), "2023-02-30");
    EXPECT_TRUE(tester->exists(byText("请输入正确日期")));
    // The field's error is a hint and not a gate: formError lets the form through, and the day is
    // sent as picked.
    EXPECT_EQ(state().birthday, "2023-02-30");
    submit();
    settleRequests(2);
    const Request sent = requestsTo("/api/auth/register").at(0);
    EXPECT_EQ(formValue(sent, "gender"), "1");
    EXPECT_EQ(formValue(sent, "birthday"), "2023-02-30");
    EXPECT_EQ(formValue(sent, "job"), "");
}

// 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 has one. April ends on
// the 30th, and month 13 is out of range.
TEST_F(RegisterTest, TheBirthdayFieldAcceptsEveryRealDay) {
    for (const char* day : {"1990-05-01", "2000-02-29", "1999-12-31", "1900-01-01"})
        EXPECT_EQ(register_user::birthdayError(ui::CalendarDate::parse(day)), "") << day;
    for (const char* day : {"1900-02-29", "2023-04-31", "2023-13-01"})
        EXPECT_EQ(register_user::birthdayError(ui::CalendarDate::parse(day)), "请输入正确日期") << day;
    // An empty date field shows no error, as the birthday may be left out.
    EXPECT_EQ(register_user::birthdayError(std::nullopt), "");
}

struct RefusalCase {
    const char* name;
    // Answers the registration; the guide still loads normally, so the count of two requests holds
    // for these cases.
    Response reply;
    const char* error;  // "" : nothing is shown
    // How long the message stays: the service's refusal 3 s, the others the short time.
    std::chrono::milliseconds shownFor = ui::kShortMessage;
};

class RegisterRefused : public RegisterTest, public ::testing::WithParamInterface<RefusalCase> {};

// After a refusal the student can correct the form and send it again, so the page must stay on top
// with its texts, both passwords included.
TEST_P(RegisterRefused, ShowsWhyAndKeepsTheFormAsTyped) {
    registerReply = GetParam().reply;
    openRegister();
    fill(valid());
    submit();
    settleRequests(2);
    // For a case without a text, no error event may have been recorded at all; looking just at the
    // current overlay would overlook one that has already closed.
    if (std::string(GetParam().error).empty()) {
        EXPECT_TRUE(overlayTexts(Overlay::Kind::error).empty());
    } else {
        EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
        // The last event is the error itself, so its look shows how long it was set to stay.
        EXPECT_EQ(tester->overlay().events().back().look, ui::MessageLook{.duration = GetParam().shownFor});
    }
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page", "register_page"));
    EXPECT_EQ(state().nameController->text(), "张三");
    EXPECT_EQ(state().emailController->text(), "zs@example.com");
    EXPECT_EQ(state().passwordController->text(), "12345678");
    EXPECT_EQ(state().passwordAgainController->text(), "12345678");
    EXPECT_FALSE(tester->overlay().current().has_value());
}

// Reasons follow the message one per line, in the order given: "注册失败", then "邮箱格式不正确" and "已被注册".
// "MessageOnly" keeps the colon and line break with nothing after them. "Nothing" has neither
// message nor errors and shows no text. In "ReasonsOfTheWrongType" the e-mail's reasons are a text
// instead of an array, which counts as an unreadable answer.
INSTANTIATE_TEST_SUITE_P(
    Replies, RegisterRefused,
    ::testing::Values(
        RefusalCase{"EmailReasons",
                    reply({{"code", 422},
                          {"message", "注册失败"},
                          {"errors", {{"email", Json::array({"邮箱格式不正确", "已被注册"})}}}}),
                    "注册失败:\n邮箱格式不正确\n已被注册\n", std::chrono::seconds(3)},
        RefusalCase{"OtherReasonsOnly",
                    reply({{"code", 422},
                          {"message", "注册失败"},
                          {"errors", {{"password", Json::array({"密码太简单"})}}}}),
                    "注册失败:\n密码太简单\n", std::chrono::seconds(3)},
        RefusalCase{"MessageOnly", reply({{"code", 422}, {"message", "请填写姓名"}}), "请填写姓名:\n",
                    std::chrono::seconds(3)},
        RefusalCase{"Nothing", reply({{"code", 422}}), ""},
        // A status outside 200 to 299 fails the request itself: its text is shown.
        RefusalCase{"ErrorStatus", Response::status(502, "Bad Gateway"),
                    "POST /api/auth/register: status 502"},
        RefusalCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Fine"), "服务器返回错误码"},
        RefusalCase{"ReasonsOfTheWrongType", reply({{"code", 422}, {"errors", {{"email", "bad"}}}}),
                    "数据解析异常"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterTest, ASecondPressWhileTheRegistrationRunsDoesNothing) {
    // Holds the answer back for 1.5 s, long enough for the second press to fall inside the running
    // send.
    registerReply.withHeaderDelay(std::chrono::milliseconds(1500));
    openRegister();
    fill(valid());
    submit();
    tester->settle();
    // Without this the second press could come after the send had ended, and the test would prove
    // nothing.
    ASSERT_TRUE(loadingShows());
    submit();
    settleRequests(2);
    // The guide is on its own path, so one request here means one registration and no duplicate
    // account.
    EXPECT_EQ(requestsTo("/api/auth/register").size(), 1);
}

// The account a send makes is shown only by the success page that takes the registration's place:
// Esc (or any other back request) while "loading" shows leaves the student on the form, and the
// new student number follows.
TEST_F(RegisterTest, TheSendCannotBeLeftAndTheNewNumberIsShown) {
    // The reply waits until the gate is opened, so the test decides when the send ends instead of
    // relying on a delay.
    const auto gate = std::make_shared<loopback_http::ReplyGate>();
    registerReply.heldBy(gate);
    openRegister();
    fill(valid());
    submit();
    // Waits for the requests to arrive, not for their answers: the registration's answer cannot
    // come while the gate is shut.
    ASSERT_TRUE(server.waitForRequests(2));
    tester->settle();
    ASSERT_TRUE(loadingShows());
    // Asked twice, so that a first request that merely closed the overlay would be followed by one
    // that left the page.
    tester->back();
    tester->back();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page", "register_page"));

    // From here the answer can arrive, and the page that was kept in place can hand the new number
    // to the success page.
    gate->open();
    settleRequests(2);
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page", "success_page"));
    EXPECT_TRUE(tester->exists(byText("您的学号是:20260042,请登入")));
}

// Once the service has answered, the page can be left again, and its refusal ends with it.
TEST_F(RegisterTest, ARefusedFormCanBeLeftAndItsRefusalGoesWithIt) {
    registerReply =
        reply({{"code", 422}, {"message", "注册失败"}, {"errors", {{"email", Json::array({"该电子邮件已被使用"})}}}});
    openRegister();
    fill(valid());
    // Keeps the message up instead of letting it run out by itself, so that it is still showing
    // when the student goes back. It has to be set before the refusal arrives.
    tester->overlay().autoComplete = false;
    submit();
    settleRequests(2);
    ASSERT_EQ(tester->overlay().current()->text, "注册失败:\n该电子邮件已被使用\n");
    // One back request is enough now, in contrast to the running send, and it has to take the
    // message along with the page.
    tester->back();
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("login_page"));
    EXPECT_FALSE(tester->overlay().current().has_value()) << "no refusal lies over the sign-in page";
    // A leftover overlay could swallow this tap, so its result is checked as well.
    EXPECT_TRUE(tester->tap(byText("注册"))) << "the first tap on the sign-in page acts";
}

// ---- registration success ----

TEST_F(AccountTest, TheSuccessPageShowsTheMessageAndTheNumberOrEmptyTexts) {
    openRoute("success_page");
    EXPECT_TRUE(tester->exists(byText("\n")));
    EXPECT_TRUE(tester->exists(byText("您的学号是:,请登入")));
}

}  // namespace
}  // namespace account_test
