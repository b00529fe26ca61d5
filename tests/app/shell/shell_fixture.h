#pragma once

// The Windows shell opened through the route table as the home screen, over the page-test base,
// with the service answering the shell's start-up as the tests want it.

#include "page_test.h"

#include <memory>
#include <string>
#include <vector>

namespace shell_test {

using namespace page_test;

inline Json notices(int type, int count) {
    Json list = Json::array();
    for (int i = 1; i <= count; ++i) {
        list.push_back({{"id", type * 100 + i},
                        {"watched", i},
                        {"created_at", "2026-12-0" + std::to_string(i % 9 + 1) + " 08:00:00"},
                        {"type", type},
                        {"title", "公告" + std::to_string(type) + "-" + std::to_string(i)},
                        {"content", "<p>内容</p>"}});
    }
    return {{"code", 200}, {"data", {{"news_list", {{"data", list}}}}}};
}

class ShellTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        routeService();
    }

    // The service as the tests want it unless they say otherwise.
    void routeService() {
        server.route("POST", "/api/auth/refresh", [this](const Request&) {
            clock.setEpochMs(refreshAnsweredAt);  // the reply arrives later than the start
            return refreshReply;
        });
        server.route("GET", "/api/auth/news", [this](const Request& r) {
            if (newsReply) return *newsReply;
            if (newsFails) return Response::status(500, "Internal Server Error");
            if (newsBody) return Response::json(QByteArray::fromStdString(newsBody->dump()));
            const int type = r.query().queryItemValue("news_type").toInt();
            const int count = r.query().queryItemValue("per_page").toInt();
            return Response::json(QByteArray::fromStdString(notices(type, std::min(count, 25)).dump()));
        });
        server.route("GET", "/api/auth/user", [this](const Request&) { return profileReply; });
        server.route("GET", "/api/auth/appupdate", [this](const Request&) {
            if (versionFails) return Response::status(503, "Service Unavailable");
            return Response::json(QByteArray::fromStdString(versionBody.dump()));
        });
    }

    // Opens the shell as the home screen and waits until its start-up has ended: at the sign-in
    // page or after the version check.
    void openShell() {
        openRoute("windtab_page");
        testing_support::waitUntil([this] {
            tester->settle();
            const auto stack = tester->navigator().stack();
            return versionAsked > 0 || (!stack.empty() && stack.front() == "login_page");
        });
        tester->settle();
    }

    // Starts the shell from a valid stored record, as a signed-in student finds it; the requests of
    // the start-up are forgotten.
    void openSignedIn() {
        store(storedRecord(kStart + 60'000).dump());
        openShell();
        ASSERT_EQ(tester->navigator().stack(), std::vector<std::string>{"windtab_page"});
        server.clearRequests();
    }

    void choosePane(const char* label) { tester->choose(ui::test::byKind(ui::kinds::navigationView), label); }

    std::int64_t refreshAnsweredAt = kStart + 5000;
    Response refreshReply =
        Response::json(R"({"code":200,"access_token":"new-token","token_type":"bearer"})");
    bool newsFails = false;
    std::optional<Response> newsReply;  // set: every notices request gets it
    std::optional<Json> newsBody;
    bool versionFails = false;
    Response profileReply = replyFile("profile.json");
    Json versionBody = {{"code", 200},
                        {"data", {{"name", "2.0.1"}, {"windName", "2.0.1"}, {"winLink", "x"}}}};
};

}  // namespace shell_test
