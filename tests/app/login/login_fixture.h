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

inline Json signInReply(const std::string& token, Json expiresIn, const std::string& name = "陈思远") {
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

inline Response json(const Json& body) {
    return Response::json(QByteArray::fromStdString(body.dump()));
}

inline std::string formValue(const Request& request, const char* key) {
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

}  // namespace login_test
