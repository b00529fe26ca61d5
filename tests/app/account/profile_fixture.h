#pragma once

// The profile page's tests: the service's profile answers, and the page opened as the signed-in
// student with its form's fields and the save's question.

#include "pages/mine/info/page.h"

#include "account_fixture.h"

#include <gmock/gmock.h>

#include <string>

namespace account_test {

// The signed-in student's profile answer with `data` as the student's profile.
Json profileWith(Json data);

// The profile answer with every field of the form filled in.
Json fullProfile();

class ProfileTest : public AccountTest {
  protected:
    // Defined in profile_fixture.cpp, with the replies' first values: they are costly to compile.
    ProfileTest();
    ~ProfileTest() override;

    void SetUp() override;

    void openProfile() {
        signIn();
        openRoute("user_info_page");
        settleRequests(1);
    }

    UserInfoState& state() { return *topState<UserInfoState>(); }
    std::string text(const char* label) {
        return tester->find(byHint(label)).get<ui::TextFieldProps>().controller->text();
    }

    // "修改", answered with `answer` in the confirmation dialog.
    void save(const char* answer = "是") {
        tester->tap(byText("修改"));
        ASSERT_TRUE(tester->dialogs().isOpen());
        EXPECT_TRUE(tester->exists(byText("确定要修改吗？")));
        tester->tap(byText(answer));
        tester->settle();
    }

    Response profileReply = reply(fullProfile());
    Response saveReply = reply({{"code", 200}, {"message", "资料修改成功"}});
};

}  // namespace account_test
