#pragma once

// The sign-in page's tests: the route table with the headless tester against a loopback college
// service that knows one student and the guest account.

#include "pages/login/page.h"
#include "placeholder_page.h"

#include "page_test.h"

#include <QUrlQuery>

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace login_test {

using namespace page_test;
using ui::test::byHint;
using ui::test::byText;

inline constexpr std::int64_t kRepliedAt = 1'765'000'123'456;  // the clock when the reply is sent
inline constexpr const char* kGuestId = "gu00001";
inline constexpr const char* kGuestPassword = "000000";

// The service's answer to a sign-in: `token` for `expiresIn` (relative), and the student `name`.
Json signInReply(const std::string& token, Json expiresIn, const std::string& name = "陈思远");

inline std::string formValue(const Request& request, const char* key) {
    QUrlQuery form(QString::fromUtf8(request.body).replace('+', ' '));
    return form.queryItemValue(key, QUrl::FullyDecoded).toStdString();
}

class LoginPageTest : public PageTest {
  protected:
    // Defined in login_fixture.cpp, with the members' first values: the sign-in's settings, the
    // shells' stand-ins and the service's answers, compiled once.
    LoginPageTest();
    ~LoginPageTest() override;

    void SetUp() override;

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

}  // namespace login_test
