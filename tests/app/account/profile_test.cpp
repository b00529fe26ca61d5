// The profile page and the password change, driven through the route table against the loopback
// college service.

#include "pages/mine/info/page.h"
#include "pages/mine/modifypw/page.h"

#include "account_fixture.h"

#include <gmock/gmock.h>

namespace account_test {
namespace {

using ::testing::ElementsAre;

Json profileWith(Json data) {
    return {{"code", 200},
            {"user",
             {{"id", 17},
              {"name", "释明心"},
              {"account", "s2023001"},
              {"email", "s2023001@example.org"},
              {"data", std::move(data)}}}};
}

Json fullProfile() {
    return profileWith({{"dharma_name", "明心"},
                        {"gender", "男"},
                        {"nationality", "中国"},
                        {"phone", "010-1234"},
                        {"birthday", "1985-03-09"},
                        {"address", "北京市海淀区"},
                        {"language", "中文"},
                        {"job", "教师"},
                        {"skill", "本科"},
                        {"level", {{"id", 2}, {"level", "中级班"}}}});
}

// ---- profile ----

class ProfileTest : public AccountTest {
  protected:
    void SetUp() override {
        AccountTest::SetUp();
        server.route("GET", "/api/auth/user", [this](const Request&) { return profileReply; });
        server.route("POST", "/api/auth/user", [this](const Request&) { return saveReply; });
    }

    void openProfile() {
        signIn();
        openRoute("user_info_page");
        settleRequests(1);
    }

    UserInfoState& state() { return *topState<UserInfoState>(); }
    std::string text(const char* label) { return tester->find(byHint(label)).get<ui::TextFieldProps>().controller->text(); }

    // "修改", answered with `answer` in the confirmation dialog.
    void save(const char* answer = "是") {
        tester->tap(byText("修改"));
        ASSERT_TRUE(tester->dialogs().isOpen());
        EXPECT_TRUE(tester->exists(byText("确定要修改吗？")));
        tester->tap(byText(answer));
        tester->settle();
    }

    Response profileReply = json(fullProfile());
    Response saveReply = json({{"code", 200}, {"message", "资料修改成功"}});
};

TEST_F(ProfileTest, LoadsTheProfileIntoTheFormWithTheUsersToken) {
    openProfile();
    EXPECT_EQ(requestsTo("/api/auth/user").at(0).header("Authorization"), "Bearer old-token");
    EXPECT_EQ(text("姓名"), "释明心");
    EXPECT_EQ(text("電子郵件"), "s2023001@example.org");
    EXPECT_EQ(text("法號"), "明心");
    EXPECT_EQ(text("語言"), "中文");
    EXPECT_EQ(text("國籍"), "中国");
    EXPECT_EQ(text("地址"), "北京市海淀区");
    EXPECT_EQ(text("電話"), "010-1234");
    EXPECT_EQ(text("職業"), "教师");
    EXPECT_EQ(text("學歷專長"), "本科");
    EXPECT_EQ(tester->find(byKey("gender")).get<ui::RadioGroupProps>().selected, ui::Value(1));
    EXPECT_EQ(tester->find(byKey("birthday")).text, "1985-03-09");
    EXPECT_FALSE(tester->overlay().current().has_value());
    EXPECT_THAT(overlayTexts(Overlay::Kind::loading), ElementsAre("loading"));
}

struct UnloadedCase {
    const char* name;
    Response reply;
};

class ProfileNotLoaded : public ProfileTest, public ::testing::WithParamInterface<UnloadedCase> {};

TEST_P(ProfileNotLoaded, LeavesTheFormEmptyWithoutTheDateFieldAndSavingStopsAtTheName) {
    profileReply = GetParam().reply;
    openProfile();
    EXPECT_FALSE(tester->overlay().current().has_value()) << "no overlay is left up";
    EXPECT_EQ(text("姓名"), "");
    EXPECT_FALSE(tester->exists(byKey("birthday")));
    tester->tap(byText("修改"));
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre("姓名不能为空！"));
    EXPECT_FALSE(tester->dialogs().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ProfileNotLoaded,
    ::testing::Values(UnloadedCase{"ErrorStatus", Response::status(500, "Internal Server Error")},
                      UnloadedCase{"NoStudentProfile", json({{"code", 200}, {"user", {{"id", 17}, {"name", "x"}}}})},
                      UnloadedCase{"UserNotAnObject", json({{"code", 200}, {"user", "x"}})},
                      UnloadedCase{"BirthdayNoDate", json(profileWith({{"birthday", "soon"}}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, SendsTheWholeFormInOrderWithThePickedBirthday) {
    openProfile();
    tester->enterText(byHint("電話"), " 020 ");
    tester->choose(byKey("gender"), "女");
    tester->pickDate(byHint("出生年月"), "1990-05-17");
    save();
    settleRequests(2);
    const Request sent = requestsTo("/api/auth/user").value(1);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(formFields(sent), (std::vector<std::pair<std::string, std::string>>{
                                    {"name", "释明心"},
                                    {"gender", "女"},
                                    {"job", "教师"},
                                    {"phone", " 020 "},
                                    {"address", "北京市海淀区"},
                                    {"dharma_name", "明心"},
                                    {"birthday", "1990-05-17 00:00:00.000"},
                                    {"language", "中文"},
                                    {"nationality", "中国"},
                                    {"email", "s2023001@example.org"},
                                    {"skill", "本科"},
                                    {"volunteer", ""},
                                }));
    EXPECT_THAT(overlayTexts(Overlay::Kind::success), ElementsAre("修改成功！"));
    EXPECT_NE(console.printed().find("1990-05-17"), std::string::npos) << "the picked day is printed";
    EXPECT_FALSE(tester->overlay().current().has_value());
    // A save changes no local record.
    EXPECT_EQ(storedJson()["name"], "释明心");
}

TEST_F(ProfileTest, AProfileWithoutGenderOrBirthdaySendsThemBackEmpty) {
    // As a registration with nothing chosen stores them: absent, or empty texts.
    profileReply = json(profileWith({{"address", "北京市海淀区"},
                                     {"language", "中文"},
                                     {"nationality", "中国"},
                                     {"gender", ""},
                                     {"birthday", ""}}));
    openProfile();
    EXPECT_TRUE(tester->find(byKey("gender")).get<ui::RadioGroupProps>().selected.isNull());
    EXPECT_EQ(tester->find(byKey("birthday")).text, "") << "an empty date field, ready to be picked";
    save();
    settleRequests(2);
    const Request sent = requestsTo("/api/auth/user").value(1);
    EXPECT_EQ(formValue(sent, "gender"), "");
    EXPECT_EQ(formValue(sent, "birthday"), "");
    EXPECT_EQ(formValue(sent, "dharma_name"), "");
    EXPECT_EQ(formValue(sent, "phone"), "");
}

TEST_F(ProfileTest, AnsweringNoSendsNothing) {
    openProfile();
    save("否");
    EXPECT_EQ(requestsTo("/api/auth/user").size(), 1);
}

struct ProfileCheckCase {
    const char* name;
    const char* field;
    const char* value;
    const char* error;
};

class ProfileChecks : public ProfileTest, public ::testing::WithParamInterface<ProfileCheckCase> {};

TEST_P(ProfileChecks, StopTheSaveBeforeTheQuestion) {
    openProfile();
    tester->enterText(byHint(GetParam().field), GetParam().value);
    tester->tap(byText("修改"));
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    EXPECT_FALSE(tester->dialogs().isOpen());
}

INSTANTIATE_TEST_SUITE_P(Forms, ProfileChecks,
                         ::testing::Values(ProfileCheckCase{"EmptyName", "姓名", "", "姓名不能为空！"},
                                           ProfileCheckCase{"OneCharacterName", "姓名", "张", "姓名长度不能小于2！"},
                                           ProfileCheckCase{"EmptyAddress", "地址", "", "地址不能为空！"},
                                           ProfileCheckCase{"FourCharacterAddress", "地址", "北京海淀",
                                                            "地址长度不能小于5！"},
                                           ProfileCheckCase{"EmptyLanguage", "語言", "", "语言不能为空！"},
                                           ProfileCheckCase{"EmptyNationality", "國籍", "", "国籍不能为空！"},
                                           ProfileCheckCase{"EmptyEmail", "電子郵件", "", "电子邮件不能为空！"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, TheNameAndAddressChecksComeBeforeTheOthers) {
    openProfile();
    tester->enterText(byHint("地址"), "北京海淀");
    tester->enterText(byHint("語言"), "");
    tester->enterText(byHint("電子郵件"), "");
    tester->tap(byText("修改"));
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre("地址长度不能小于5！"));
}

struct SaveOutcomeCase {
    const char* name;
    Response reply;
    const char* error;
};

class ProfileSaveFails : public ProfileTest, public ::testing::WithParamInterface<SaveOutcomeCase> {};

TEST_P(ProfileSaveFails, ShowsTheServicesReasonsOrTheFormalAccountText) {
    saveReply = GetParam().reply;
    openProfile();
    save();
    settleRequests(2);
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    EXPECT_FALSE(tester->overlay().current().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ProfileSaveFails,
    ::testing::Values(
        SaveOutcomeCase{"EmailReasons",
                        json({{"code", 422},
                              {"message", "资料修改失败"},
                              {"errors", {{"email", Json::array({"邮箱格式不正确"})}}}}),
                        "资料修改失败:\n邮箱格式不正确\n"},
        SaveOutcomeCase{"ReasonsWithoutEmail",
                        json({{"code", 422},
                              {"message", "资料修改失败"},
                              {"errors", Json::object({{"name", Json::array({"太长"})}, {"phone", Json::array({"不对"})}})}}),
                        "资料修改失败:\n太长\n不对\n"},
        SaveOutcomeCase{"MessageOnly", json({{"code", 500}, {"message", "稍后再试"}}), "稍后再试:\n"},
        SaveOutcomeCase{"Forbidden", Response::json(R"({"code":403})", 403, "Forbidden"), "請註冊正式賬戶..."},
        SaveOutcomeCase{"NoReply", Response::dropBeforeReply(), "請註冊正式賬戶..."},
        SaveOutcomeCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Fine"), "請註冊正式賬戶..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, TheBirthdayFieldAcceptsEveryRealDayAndRefusesImpossibleOnes) {
    for (const char* day : {"1900-01-01", "1990-05-01", "2000-02-29", "2024-12-31"})
        EXPECT_EQ(mine_info::birthdayError(ui::CalendarDate::parse(day)), "") << day;
    for (const char* day : {"2023-02-29", "2023-06-31", "2023-00-10"})
        EXPECT_EQ(mine_info::birthdayError(ui::CalendarDate::parse(day)), "请输入正确日期") << day;
    EXPECT_EQ(mine_info::birthdayError(std::nullopt), "");
}

TEST_F(ProfileTest, ASecondPressWhileTheSaveRunsDoesNothing) {
    openProfile();
    tester->tap(byText("修改"));
    tester->tap(byText("修改"));  // the question is still open
    EXPECT_EQ(tester->dialogs().shownCount(), 1);
    tester->tap(byText("是"));
    settleRequests(2);
    EXPECT_EQ(requestsTo("/api/auth/user").size(), 2);
}

// ---- password change ----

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

    Response changeReply = json({{"code", 200}, {"message", "密码修改成功"}});
};

TEST_F(ModifypwTest, EitherFieldEmptySendsNothing) {
    for (const auto& [first, second] : {std::pair{"", "abcdefgh"}, std::pair{"abcdefgh", ""}}) {
        change(first, second);
        EXPECT_EQ(server.requestCount(), 0);
    }
    EXPECT_THAT(toastTexts(), ElementsAre("密码不能为空！", "密码不能为空！"));
    EXPECT_EQ(tester->toasts().shown().at(0).background, ui::colors::blueAccent);
}

TEST_F(ModifypwTest, BothTextsGoAsTypedAndNoneStaysOnThePage) {
    change(" new pass ", "other");  // the service decides whether they match
    settleRequests(1);
    const Request sent = server.requests().at(0);
    EXPECT_EQ(sent.header("Authorization"), "Bearer old-token");
    EXPECT_EQ(formFields(sent), (std::vector<std::pair<std::string, std::string>>{{"password", " new pass "},
                                                                                   {"check_password", "other"}}));
    EXPECT_THAT(overlayTexts(Overlay::Kind::loading), ElementsAre("数据提交中..."));
    EXPECT_THAT(overlayTexts(Overlay::Kind::success), ElementsAre("修改成功"));
    EXPECT_THAT(tester->navigator().stack(), ElementsAre("user_modifypw_page"));
    EXPECT_EQ(state().passwordController->text(), "");
    EXPECT_EQ(state().password2Controller->text(), "");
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

TEST_P(ModifypwFails, ShowsTheServicesMessageOrTheFormalAccountText) {
    changeReply = GetParam().reply;
    change("abcdefgh", "abcdefgh");
    settleRequests(1);
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    EXPECT_EQ(GlobalStore::store().getState()->errorStatus.value_or(false), GetParam().errorStatus);
    EXPECT_FALSE(tester->overlay().current().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ModifypwFails,
    ::testing::Values(
        ChangeOutcomeCase{"Refused", json({{"code", 422}, {"message", "两次输入的密码不一致"}}), "两次输入的密码不一致",
                          false},
        ChangeOutcomeCase{"Forbidden", Response::json(R"({"code":403})", 403, "Forbidden"), "請註冊正式賬戶...",
                          true},
        ChangeOutcomeCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Fine"), "請註冊正式賬戶...",
                          false},
        ChangeOutcomeCase{"CodeOfTheWrongType", json({{"code", "200"}}), "請註冊正式賬戶...", false}),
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
