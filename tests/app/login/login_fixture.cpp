// The sign-in page's fixture and the service's sign-in answer, built once here: nested JSON
// literals and the service's routes are costly to compile.

#include "login_fixture.h"

namespace login_test {

Json signInReply(const std::string& token, Json expiresIn, const std::string& name) {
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

LoginPageTest::LoginPageTest() = default;
LoginPageTest::~LoginPageTest() = default;

void LoginPageTest::SetUp() {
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
        if (formValue(r, "account") == kGuestId) return reply(signInReply("guest-token", 7200, "anonymity"));
        return reply(signInReply("student-token", 3600));
    });
    server.route("POST", "/api/auth/userevents",
                 [](const Request&) { return Response::json(R"({"code":200,"message":"OK"})"); });
}

}  // namespace login_test
