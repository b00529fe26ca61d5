// The profile page's checks before the save's question, the saves the service refuses, the
// birthday field's days, and a second press while the save runs.

#include "profile_fixture.h"

namespace account_test {
namespace {

using ::testing::ElementsAre;

// Presses "修改" on the opened profile page and checks what stops a save, then tries the birthday
// check directly. Most of these tests start with openProfile(), which loads a fully filled
// profile, so a failure comes from the one thing the test changes. The page's own GET and the
// save's POST share the path "/api/auth/user", so the request numbers count both: 2 means the load
// plus one save. A reply has to be put in saveReply before the press that sends the form.
struct ProfileCheckCase {
    const char* name;
    const char* field;
    const char* value;
    const char* error;
};

class ProfileChecks : public ProfileTest, public ::testing::WithParamInterface<ProfileCheckCase> {};

// The form holds the full profile and one field is overwritten, so exactly one check can fail.
// ElementsAre with a single text also fails if a second error follows the first.
TEST_P(ProfileChecks, StopTheSaveBeforeTheQuestion) {
    openProfile();
    tester->enterText(byHint(GetParam().field), GetParam().value);
    // Pressed directly instead of through save(), which asserts that the question opens; here it
    // must stay closed.
    tester->tap(byText("修改"));
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    EXPECT_FALSE(tester->dialogs().isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ProfileChecks,
    ::testing::Values(ProfileCheckCase{"EmptyName", "姓名", "", "姓名不能为空！"},
                      ProfileCheckCase{"OneCharacterName", "姓名", "张", "姓名长度不能小于2！"},
                      ProfileCheckCase{"EmptyAddress", "地址", "", "地址不能为空！"},
                      ProfileCheckCase{"FourCharacterAddress", "地址", "北京海淀", "地址长度不能小于5！"},
                      ProfileCheckCase{"EmptyLanguage", "語言", "", "语言不能为空！"},
                      ProfileCheckCase{"EmptyNationality", "國籍", "", "国籍不能为空！"},
                      ProfileCheckCase{"EmptyEmail", "電子郵件", "", "电子邮件不能为空！"}),
    [](const auto& info) { return std::string(info.param.name); });

// Three fields are bad at once: a four-character address, no language and no e-mail. The single
// error is the address's, so a failed check ends the run and the later ones are not reported.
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
    // Answers the POST; the GET that fills the form still gets the full profile, so the form
    // passes its checks and the question opens.
    Response reply;
    const char* error;
    // How long the message stays: the service's refusal 3 s, the others the short time.
    std::chrono::milliseconds shownFor = ui::kShortMessage;
};

class ProfileSaveFails : public ProfileTest, public ::testing::WithParamInterface<SaveOutcomeCase> {};

// Expects the message, a colon and a line break, then one line for each reason: "资料修改失败" with "太长"
// and "不对" gives "资料修改失败:\n太长\n不对\n".
TEST_P(ProfileSaveFails, ShowsTheServicesReasonsOrTheFormalAccountText) {
    saveReply = GetParam().reply;
    openProfile();
    save();
    // The count runs from the start of the test: the page's load is the first request, the save
    // the second.
    settleRequests(2);
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre(GetParam().error));
    // Compares the whole look of the last overlay event, so anything but the duration must have
    // its default value.
    EXPECT_EQ(tester->overlay().events().back().look, ui::MessageLook{.duration = GetParam().shownFor});
    EXPECT_FALSE(tester->overlay().current().has_value());
}

// The refusals that arrive as normal answers show the service's own words for 3 s. A 403, a
// dropped connection and a status text other than OK share one fixed text; the last has 200 as
// both status and code, so the status text alone decides it.
INSTANTIATE_TEST_SUITE_P(
    Replies, ProfileSaveFails,
    ::testing::Values(SaveOutcomeCase{"EmailReasons",
                                      reply({{"code", 422},
                                            {"message", "资料修改失败"},
                                            {"errors", {{"email", Json::array({"邮箱格式不正确"})}}}}),
                                      "资料修改失败:\n邮箱格式不正确\n", std::chrono::seconds(3)},
                      SaveOutcomeCase{"ReasonsWithoutEmail",
                                      reply({{"code", 422},
                                            {"message", "资料修改失败"},
                                            {"errors", Json::object({{"name", Json::array({"太长"})},
                                                                     {"phone", Json::array({"不对"})}})}}),
                                      "资料修改失败:\n太长\n不对\n", std::chrono::seconds(3)},
                      SaveOutcomeCase{"MessageOnly", reply({{"code", 500}, {"message", "稍后再试"}}),
                                      "稍后再试:\n", std::chrono::seconds(3)},
                      SaveOutcomeCase{"Forbidden", Response::json(R"({"code":403})", 403, "Forbidden"),
                                      "請註冊正式賬戶..."},
                      SaveOutcomeCase{"NoReply", Response::dropBeforeReply(), "請註冊正式賬戶..."},
                      SaveOutcomeCase{"StatusTextNotOk", Response::json(R"({"code":200})", 200, "Fine"),
                                      "請註冊正式賬戶..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, TheBirthdayFieldAcceptsEveryRealDayAndRefusesImpossibleOnes) {
    // 2000 is a leap year because it divides by 400, so its 29 February is real.
    for (const char* day : {"1900-01-01", "1990-05-01", "2000-02-29", "2024-12-31"})
        EXPECT_EQ(mine_info::birthdayError(ui::CalendarDate::parse(day)), "") << day;
    // CalendarDate::parse has to keep impossible days as they are: an empty result would count as
    // no date and give no error.
    for (const char* day : {"2023-02-29", "2023-06-31", "2023-00-10"})
        EXPECT_EQ(mine_info::birthdayError(ui::CalendarDate::parse(day)), "请输入正确日期") << day;
    // No date chosen is no error, so the birthday stays optional.
    EXPECT_EQ(mine_info::birthdayError(std::nullopt), "");
}

TEST_F(ProfileTest, ASecondPressWhileTheSaveRunsDoesNothing) {
    openProfile();
    tester->tap(byText("修改"));
    tester->tap(byText("修改"));  // the question is still open
    // The second press must not stack another question on the first, or one "是" would leave a
    // dialog open.
    EXPECT_EQ(tester->dialogs().shownCount(), 1);
    tester->tap(byText("是"));
    settleRequests(2);
    // One GET from the page and one POST from the answered question.
    EXPECT_EQ(requestsTo("/api/auth/user").size(), 2);
}

}  // namespace
}  // namespace account_test
