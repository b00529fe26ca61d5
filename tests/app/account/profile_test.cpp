// The profile page, driven through the route table against the loopback college service: the
// profile loaded into the form, or not, and the whole form sent (profile_checks_test.cpp has the
// form's checks and the failed saves).

#include "profile_fixture.h"

namespace account_test {
namespace {

using ::testing::ElementsAre;

// Opens the profile page against the loopback service and follows the data both ways: from the
// profile answer into the form's fields, and from the form into the POST that saves it. A test
// that needs another profile sets profileReply before openProfile(), because the page asks for it
// as it opens. Both requests go to "/api/auth/user", so index 0 is the load and index 1 the save.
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
    // The radio group works with numbers: the stored "男" becomes 1.
    EXPECT_EQ(tester->find(byKey("gender")).get<ui::RadioGroupProps>().selected, ui::Value(1));
    EXPECT_EQ(tester->find(byKey("birthday")).text, "1985-03-09");
    EXPECT_FALSE(tester->overlay().current().has_value());
    // The loading overlay came up exactly once, and the line before shows that it has gone again.
    EXPECT_THAT(overlayTexts(Overlay::Kind::loading), ElementsAre("loading"));
}

struct UnloadedCase {
    const char* name;
    // Replaces the answer to the page's GET; none of these cases gets as far as a POST.
    Response reply;
};

class ProfileNotLoaded : public ProfileTest, public ::testing::WithParamInterface<UnloadedCase> {};

// However the load fails, the page stays usable but blank. The press then meets the empty name,
// the first check, so a blank form cannot overwrite the stored profile.
TEST_P(ProfileNotLoaded, LeavesTheFormEmptyWithoutTheDateFieldAndSavingStopsAtTheName) {
    profileReply = GetParam().reply;
    openProfile();
    EXPECT_FALSE(tester->overlay().current().has_value()) << "no overlay is left up";
    EXPECT_EQ(text("姓名"), "");
    // Without a loaded profile there is no date field at all, unlike a loaded profile with an
    // empty birthday, which shows an empty field.
    EXPECT_FALSE(tester->exists(byKey("birthday")));
    tester->tap(byText("修改"));
    EXPECT_THAT(overlayTexts(Overlay::Kind::error), ElementsAre("姓名不能为空！"));
    EXPECT_FALSE(tester->dialogs().isOpen());
}

// The last three answers arrive with status 200 and fail on their content. "NoStudentProfile" has
// a user name, "x", yet the name field stays empty. "BirthdayNoDate" has a valid name too, so one
// unreadable date keeps the whole profile out of the form.
INSTANTIATE_TEST_SUITE_P(
    Replies, ProfileNotLoaded,
    ::testing::Values(UnloadedCase{"ErrorStatus", Response::status(500, "Internal Server Error")},
                      UnloadedCase{"NoStudentProfile", reply({{"code", 200}, {"user", {{"id", 17}, {"name", "x"}}}})},
                      UnloadedCase{"UserNotAnObject", reply({{"code", 200}, {"user", "x"}})},
                      UnloadedCase{"BirthdayNoDate", reply(profileWith({{"birthday", "soon"}}))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, SendsTheWholeFormInOrderWithThePickedBirthday) {
    openProfile();
    // The spaces around the number must reach the service unchanged: the form does not trim the
    // phone.
    tester->enterText(byHint("電話"), " 020 ");
    tester->choose(byKey("gender"), "女");
    tester->pickDate(byHint("出生年月"), "1990-05-17");
    save();
    settleRequests(2);
    // The second request to this path; the first was the page's GET.
    const Request sent = requestsTo("/api/auth/user").value(1);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Authorization"), "Bearer old-token");
    // Comparing the full list of pairs fixes the names, their order and their number. The birthday
    // carries a midnight time after the picked day, unlike the registration's plain date, and
    // "volunteer" is sent empty. The profile's "level" is not sent back.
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

// Gender and birthday come as empty texts, while "dharma_name" and "phone" are absent; both kinds
// go back as empty texts. Address, language and nationality are filled in because the form's
// checks would otherwise stop the save.
TEST_F(ProfileTest, AProfileWithoutGenderOrBirthdaySendsThemBackEmpty) {
    // As a registration with nothing chosen stores them: absent, or empty texts.
    profileReply = reply(profileWith({{"address", "北京市海淀区"},
                                     {"language", "中文"},
                                     {"nationality", "中国"},
                                     {"gender", ""},
                                     {"birthday", ""}}));
    openProfile();
    // An empty gender selects no radio. It must not fall into the rule for unknown values, which
    // would select 2 and send "女".
    EXPECT_TRUE(tester->find(byKey("gender")).get<ui::RadioGroupProps>().selected.isNull());
    EXPECT_EQ(tester->find(byKey("birthday")).text, "") << "an empty date field, ready to be picked";
    // save() asserts that the question opens, so this also shows that neither empty value stops
    // the form.
    save();
    settleRequests(2);
    const Request sent = requestsTo("/api/auth/user").value(1);
    EXPECT_EQ(formValue(sent, "gender"), "");
    EXPECT_EQ(formValue(sent, "birthday"), "");
    EXPECT_EQ(formValue(sent, "dharma_name"), "");
    EXPECT_EQ(formValue(sent, "phone"), "");
}

struct StoredGender {
    const char* name;
    // Json rather than text, because the same gender can be stored as the number 1 or the text
    // "1", and both have to be read.
    Json stored;       // the profile's "gender"
    int shown;         // the radio chosen: 1 "男", 2 "女"
    const char* sent;  // what saving the form unchanged sends
};

class ProfileGender : public ProfileTest, public ::testing::WithParamInterface<StoredGender> {};

// The registration stores 1 or 2 (as a number, or as the digits its form sent), the profile page
// "男" or "女": a student sees the gender chosen at registration, and saving unchanged keeps it.
TEST_P(ProfileGender, ShowsTheStoredGenderAndAnUnchangedSaveKeepsIt) {
    Json profile = fullProfile();
    // Only the gender differs from the full profile, so the form still passes its checks.
    profile["user"]["data"]["gender"] = GetParam().stored;
    profileReply = reply(profile);
    openProfile();
    EXPECT_EQ(text("姓名"), "释明心") << "the profile was read";
    EXPECT_EQ(tester->find(byKey("gender")).get<ui::RadioGroupProps>().selected, ui::Value(GetParam().shown));
    save();
    settleRequests(2);
    // Whatever form the gender was stored in, it goes back as text: the number 2 selects radio 2
    // and is sent as "女".
    EXPECT_EQ(formValue(requestsTo("/api/auth/user").value(1), "gender"), GetParam().sent);
}

// The pairs "TextMale", "NumberOne" and "DigitOne" must end alike, as must their counterparts for
// 2.
INSTANTIATE_TEST_SUITE_P(Stored, ProfileGender,
                         ::testing::Values(StoredGender{"TextMale", "男", 1, "男"},
                                           StoredGender{"TextFemale", "女", 2, "女"},
                                           StoredGender{"NumberOne", 1, 1, "男"},
                                           StoredGender{"NumberTwo", 2, 2, "女"},
                                           StoredGender{"DigitOne", "1", 1, "男"},
                                           StoredGender{"DigitTwo", "2", 2, "女"},
                                           // Whatever else a profile holds reads as "女".
                                           StoredGender{"OtherNumber", 3, 2, "女"},
                                           StoredGender{"OtherText", "m", 2, "女"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, AnsweringNoSendsNothing) {
    openProfile();
    save("否");
    // The one request is the page's own load; a POST would make it two.
    EXPECT_EQ(requestsTo("/api/auth/user").size(), 1);
}

}  // namespace
}  // namespace account_test
