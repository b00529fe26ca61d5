#pragma once

// The Windows shell opened through the route table as the home screen, over the page-test base,
// with the service answering the shell's start-up as the tests want it.

#include "page_test.h"

#include <string>
#include <vector>

namespace shell_test {

using namespace page_test;

// The notices answer of `count` notices of `type`.
Json notices(int type, int count);

class ShellTest : public PageTest {
  protected:
    // Defined in shell_fixture.cpp, with the members' first values: they are costly to compile.
    ShellTest();
    ~ShellTest() override;

    void SetUp() override;

    // The service as the tests want it unless they say otherwise.
    void routeService();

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

    // False when a message on screen took the click.
    bool choosePane(const char* label) { return tester->choose(ui::test::byKind(ui::kinds::navigationView), label); }

    std::int64_t refreshAnsweredAt = kStart + 5000;
    Response refreshReply =
        Response::json(R"({"code":200,"access_token":"new-token","token_type":"bearer"})");
    bool newsFails = false;
    std::optional<Response> newsReply;  // set: every notices request gets it
    std::optional<Json> newsBody;
    bool versionFails = false;
    Response profileReply = replyFile("profile.json");
    // Set: the replies of the notices, profile and version wait until it opens.
    std::shared_ptr<loopback_http::ReplyGate> loadsGate;
    Json versionBody = {{"code", 200},
                        {"data", {{"name", "2.0.1"}, {"windName", "2.0.1"}, {"winLink", "x"}}}};
};

}  // namespace shell_test
